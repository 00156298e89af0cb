#pragma once
// Slides a page in from the side its Animator's trigger names: "next" from the right, "pre"
// from the left; the other way round in a right-to-left language, whose next page lies to the left.

#include "platform/engine/component.h"

namespace holdout {

class PageTurnAnimation final : public Component {
  public:
    float distance = 160.f;  // reference pixels the page starts off its place
    int frames = 12;         // frames the slide takes, whatever the time scale

    void update() override;

  private:
    void turn(float toward);
    void place(float offset);
    int frames_left_ = 0;
    float from_ = 0.f;
};

}  // namespace holdout
