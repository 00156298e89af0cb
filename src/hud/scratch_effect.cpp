/*
 * Plays a two-phase reveal: the child image fills first, then the object stretches to a size drawn
 * at random in start. Each phase has its own progress value, advanced by frame time and clamped to
 * 0 to 1. Once the width reaches its target, update does nothing more.
 */
#include "hud/scratch_effect.h"

#include "platform/engine/world.h"

namespace holdout {

void scratch_effect::start() {
    Random& random = world().random();
    const float width = random.range(2.5f, 3.f);
    const float height = random.range(1.f, 1.3f);
    final_scale = {width, height, 1.f};
    object().set_local_scale(initial_scale);
    if (Image* image = child_image.get()) image->fill_amount = 0.f;
}

// A duration of zero or less finishes at once rather than dividing by it.
float scratch_effect::progress(float so_far, float seconds, float delta) {
    return seconds > 0.f ? so_far + delta / seconds : 1.f;
}

void scratch_effect::update() {
    // Width alone decides the end, so the initial width must be below the drawn 2.5 to 3 for
    // anything to play.
    if (!(object().local_scale().x < final_scale.x)) return;
    const float delta = world().clock().delta_time();
    Image* image = child_image.get();
    // Stretching waits for the fill; with no image it begins at once. At 0.25 seconds and frames
    // of 0.02, each frame adds 0.08 and the 13th fills it.
    if (image && image->fill_amount <= 0.99f) {
        scrath_lerper = progress(scrath_lerper, time_of_scrath, delta);
        image->fill_amount = clamp01(scrath_lerper);
        return;
    }
    scaling_lerper = progress(scaling_lerper, time_of_scaling, delta);
    object().set_local_scale(initial_scale + (final_scale - initial_scale) * clamp01(scaling_lerper));
}

}  // namespace holdout
