/*
 * Slides an object from an offset back to its resting place, in local space. The resting place is
 * recorded in awake, set_up moves the object off it, and update lets advance_curve drive blend
 * until the step reaches 1. While custom_ins_started is set the slide stands still and keeps its
 * step.
 */
#include "hud/curve_move_new.h"

#include "ads/custom_interstitial.h"
#include "hud/curve_animation.h"
#include "platform/engine/world.h"

namespace holdout {

SceneObject* CurveMoveNew::moved() const {
    SceneObject* o = thisTransform.get();
    return o ? o : &object();
}

void CurveMoveNew::awake() {
    if (!thisTransform) thisTransform = ObjectRef(&object());
    // Has to be read before the first set_up shifts the object, or the shifted place would become
    // the target.
    targetToReach = slide_position(*moved(), SlideSpace::Local);
}

// Done already when the object is first shown, so that it never stands at rest for a frame
// before jumping to the start of its slide.
void CurveMoveNew::on_enable() {
    set_up();
}

void CurveMoveNew::start() {
    set_up();
    first_time = false;
}

void CurveMoveNew::set_up() {
    set_all_active(next_obj, false);
    once = false;
    if (!QuickSlideOnEnable) return;
    SceneObject& o = *moved();
    // Measured from the target and not from the present place, so repeated set-ups do not add up.
    set_slide_position(o, targetToReach + own_axes(o, quickSlideDistance), SlideSpace::Local);
    incrementStep = 0.f;
}

// Leaves the step alone: a slide under way runs on, with no distance left to cover.
void CurveMoveNew::set_defined_pos() {
    set_slide_position(*moved(), targetToReach, SlideSpace::Local);
}

void CurveMoveNew::update() {
    if (Custom_Interstitial::custom_ins_started) return;
    // Stands before the return for a finished slide, so a long frame that carries the step past
    // both marks still shows the follow-ups.
    if (!once && step_reached(incrementStep, kFollowUpsAt)) {
        once = true;
        set_all_active(next_obj, true);
    }
    if (step_reached(incrementStep, 1.f)) return;
    const GameClock& clock = world().clock();
    advance_curve(curve, incrementStep, speed * clock.delta_time(), clock.time_scale(), {0.1f, 0.025f, false},
                  [this](float c) { blend(c); });
}

void CurveMoveNew::blend(float fraction) {
    SceneObject& o = *moved();
    const Vec3 now = slide_position(o, SlideSpace::Local);
    set_slide_position(o, now + (targetToReach - now) * fraction, SlideSpace::Local);
}

}  // namespace holdout
