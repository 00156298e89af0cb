#pragma once
// The frame rules the curve animators share: each frame the animated value moves toward its
// target by the fraction that the curve gives at the animator's step, and a stopped game clock
// still moves them by a fixed step per frame, so that panels shown in a pause animate.

#include <vector>

#include "platform/engine/animation_curve.h"
#include "platform/engine/math.h"
#include "platform/engine/object_ref.h"

namespace holdout {

class GameClock;
class SceneObject;

// How an animator keeps going while the clock is (nearly) stopped.
struct StoppedClockRule {
    float time_scale_at_most = 0.1f;
    float step = 0.025f;          // added to the animator's step each such frame
    bool blend_by_curve = false;  // the extra blend uses the curve, else the step itself
};

// A step of 0.025 added sixteen times falls a hair short of 0.4 in floats: marks are met within
// this much.
inline constexpr float kStepTolerance = 1e-4f;
inline bool step_reached(float step, float mark) {
    return step + kStepTolerance >= mark;
}

// One frame of an animator whose step is below 1. `growth` is what the step gains from the clock
// this frame; `blend(fraction)` moves the value toward its target. Once the step reaches 1 the
// value is put on its target: at rest an animated panel is never a little off its place.
template <typename Blend>
void advance_curve(const AnimationCurve& curve, float& step, float growth, float time_scale,
                   const StoppedClockRule& stopped, Blend&& blend) {
    if (step_reached(step, 1.f)) return;
    if (time_scale <= stopped.time_scale_at_most) {
        step += stopped.step;
        blend(stopped.blend_by_curve ? clamp01(curve.evaluate(step)) : clamp01(step));
    }
    blend(clamp01(curve.evaluate(step)));
    step += growth;
    if (step_reached(step, 1.f)) blend(1.f);
}

// Where a slide moves an object: an interface object by its anchored position in reference
// pixels (z from its local position), any other object by its world or local position.
enum class SlideSpace { World, Local };
Vec3 slide_position(const SceneObject& object, SlideSpace space);
void set_slide_position(SceneObject& object, Vec3 position, SlideSpace space);
// `distance` along the object's own axes.
Vec3 own_axes(const SceneObject& object, Vec3 distance);

void set_all_active(const std::vector<ObjectRef>& objects, bool active);

}  // namespace holdout
