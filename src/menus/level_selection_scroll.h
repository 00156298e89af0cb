#pragma once
// Scrolls a long level list once, over `frames` frames, so that the highest open level comes
// to the reference marker `Com1`. A touch stops it; hiding the list puts it back.

#include <vector>

#include "menus/scroll_geometry.h"

namespace holdout {

class LevelSelectionScroll final : public Component {
  public:
    ScrollType Scroll_Type = ScrollType::HORIZONTAL;
    float frames = 20.f;
    ObjectRef Com1;
    ObjectRef panel;  // the content that moves; its anchored position is its position
    Vec3 OriginalPos_PanelObj;
    std::vector<ObjectRef> Levels_Unlocked;  // from the grid on this object or above it
    int UnLocked_Level = 0;
    bool start = false;
    float distance = 0.f;
    Vec3 InitalPos;
    Vec3 DestPos;
    float time_Fac = 0.1f;

    void on_enable() override;
    void update() override;
    void on_disable() override;

    void StartDrag();
    float DistanceX(const SceneObject& a, const SceneObject& b) const;

  private:
    Routine begin_scroll();
    Vec3 panel_position() const;
    void set_panel_position(Vec3 position);
};

}  // namespace holdout
