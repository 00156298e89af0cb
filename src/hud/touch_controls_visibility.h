#pragma once
// Hides the on-screen play controls while the controller is in use and shows them again on a
// touch. Only their drawing goes: the objects stay active, so the tutorials' and the HUD's
// rules about which control shows still hold, and a controller button still presses the
// on-screen button it stands for.

#include <vector>

#include "platform/engine/object_ref.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/ui/graphic.h"

namespace holdout {

class TouchControlsVisibility final : public Component {
  public:
    std::vector<ObjectRef> controls;  // each with everything below it

    void update() override;
    void on_disable() override { show(); }
    bool hidden() const { return hidden_; }

  private:
    void hide();
    void show();
    void hide_below(SceneObject& object);

    bool hidden_ = false;
    std::vector<Ref<Graphic>> put_away_;  // the graphics this switched off, and only those
};

}  // namespace holdout
