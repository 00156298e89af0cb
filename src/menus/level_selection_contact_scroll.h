#pragma once
// levelSelection_Scroll: scrolls a level list until the highest open level's button touches
// the centre marker, then keeps the list inside its ends. The buttons of the levels below it
// lose their colliders, so only that button can stop the scroll.

#include <vector>

#include "menus/scroll_geometry.h"
#include "platform/engine/physics.h"
#include "platform/engine/ui/button.h"

namespace holdout {

class levelSelection_Scroll final : public Component {
  public:
    ScrollType Scroll_Type = ScrollType::HORIZONTAL;
    Ref<BoxCollider> mid_coll;
    std::vector<ObjectRef> unlocked;  // indexed by level number
    Ref<RectTransform> panel;
    std::vector<Ref<Button>> bttn;
    Ref<RectTransform> center;
    bool dragging = false;
    int unlocked_level_number = 0;
    float coll_size_x = 0.f;
    float coll_size_y = 0.f;
    float speed = 0.2f;
    bool start = false;

    void on_enable() override;
    void update() override;

    void StartDrag() { dragging = true; }
    void EndDrag() { dragging = false; }
    void LerpToBttn(float position);

  private:
    SceneObject* level_button(int level) const;
    void hold_inside_ends();
};

}  // namespace holdout
