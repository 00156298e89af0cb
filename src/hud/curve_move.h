#pragma once
// A panel that slides in to where it stood when it was created, each time it is shown. It waits
// while a gift panel, the rate prompt or the promotion interstitial is open over it, and at 40 %
// of its way it shows its follow-up objects and can tell the level's interface it has arrived.

#include <vector>

#include "platform/engine/animation_curve.h"
#include "platform/engine/scene_object.h"

namespace holdout {

class curveMove final : public Component {
  public:
    static constexpr float kFollowUpsAt = 0.4f;

    AnimationCurve curve = AnimationCurve::ease_in_out(0.f, 0.f, 1.f, 1.f);
    float speed = 1.f;          // steps per scaled second
    float incrementStep = 0.f;  // 0 at the start of the slide, 1 at its end
    bool QuickSlideOnEnable = true;
    bool first_time = true;
    Vec3 quickSlideDistance{-200.f, 0.f, 0.f};  // where the slide starts, in the object's own axes
    Vec3 targetToReach;                         // the resting place, taken when created
    ObjectRef thisTransform;                    // the object that slides; its own when unset
    ObjectRef rateUs;
    std::vector<ObjectRef> gifts;
    std::vector<ObjectRef> next_obj;
    bool once = false;
    bool effect_completed_msg = false;

    void awake() override;
    void on_enable() override;
    void start() override;
    void update() override;

  private:
    SceneObject* moved() const;
    void set_up();
    bool blocked() const;
    bool waiting_for_gifts();
    void reach_follow_up_mark();
    void blend(float fraction);

    bool gifts_done_ = false;
};

}  // namespace holdout
