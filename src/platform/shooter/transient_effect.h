#pragma once
// A short-lived visual (tracer, impact puff, fireball, smoke) that grows, fades and then hides
// its own object, ready to be shown again: the pooled objects of ShotEffects carry one.

#include "platform/engine/component.h"
#include "platform/engine/math.h"

namespace holdout {

class TransientEffect final : public Component {
  public:
    // Shows the object for `seconds` of game time, scaling it from `from` to `to` and, with
    // `fade`, taking the colour's alpha from `color.a` down to 0.
    void play(float seconds, Color color, Vec3 from, Vec3 to, bool fade);
    bool playing() const { return playing_; }
    float remaining() const { return playing_ ? duration_ - elapsed_ : 0.f; }

    void update() override;

  private:
    void apply(float t);

    float duration_ = 0.f;
    float elapsed_ = 0.f;
    Color color_;
    Vec3 from_{1, 1, 1}, to_{1, 1, 1};
    bool fade_ = false;
    bool playing_ = false;
};

}  // namespace holdout
