#pragma once
// Keeps a level list inside its ends: let go past the first or the last button, the list eases
// back until that button is at the list's origin. ScrollRectSnap_CS runs sideways and eases on
// real time; ScrollRectSnap_vertical runs downwards, a little quicker, on game time.

#include <vector>

#include "menus/scroll_geometry.h"
#include "platform/engine/ui/button.h"

namespace holdout {

class ScrollRectSnap : public Component {
  public:
    Ref<RectTransform> panel;  // the content
    std::vector<Ref<Button>> bttn;
    Ref<RectTransform> center;
    std::vector<float> distance;
    std::vector<float> distReposition;
    bool dragging = false;
    int bttnDistance = 0;
    int minButtonNum = 0;
    int bttnLength = 0;

    void start() override;
    void update() override;

    void StartDrag() { dragging = true; }
    void EndDrag() { dragging = false; }
    void LerpToBttn(float position);

  protected:
    ScrollRectSnap(ScrollType axis, float snap_speed, bool while_paused)
        : axis_(axis), snap_speed_(snap_speed), while_paused_(while_paused) {}

  private:
    bool past_first(float at, float first) const;

    ScrollType axis_;
    float snap_speed_;  // per second
    bool while_paused_;
};

class ScrollRectSnap_CS final : public ScrollRectSnap {
  public:
    ScrollRectSnap_CS() : ScrollRectSnap(ScrollType::HORIZONTAL, 10.f, true) {}
};

class ScrollRectSnap_vertical final : public ScrollRectSnap {
  public:
    ScrollRectSnap_vertical() : ScrollRectSnap(ScrollType::VERTICAL, 15.f, false) {}
};

}  // namespace holdout
