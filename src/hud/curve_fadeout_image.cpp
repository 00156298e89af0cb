/*
 * Runs an image's opacity from initial_offset to final_offset, then shows the follow-up objects.
 * Each set_up rewinds the fade, update drives it through advance_curve, and the end work waits for
 * the first update that finds the step already at 1.
 */
#include "hud/curve_fadeout_image.h"

#include "hud/curve_animation.h"
#include "platform/engine/world.h"

namespace holdout {

void curve_fadeout_image::awake() {
    if (!this_image) this_image = Ref<Image>(object().get_component<Image>());
    if (const Image* image = this_image.get()) target_color = image->color;
}

// Done already when the object is first shown, so that it never shows at its end opacity for a
// frame before its fade.
void curve_fadeout_image::on_enable() {
    set_up();
}

void curve_fadeout_image::start() {
    set_up();
    first_time = false;
}

void curve_fadeout_image::set_up() {
    // During the first showing the follow-ups keep the state they were given; later showings hide
    // them until the fade is over.
    if (!first_time) set_all_active(next_obj, false);
    once = false;
    if (!QuickSlideOnEnable) return;
    if (Image* image = this_image.get()) {
        image->color = target_color;
        image->color.a = initial_offset;
    }
    incrementStep = 0.f;
}

void curve_fadeout_image::update() {
    if (step_reached(incrementStep, 1.f)) {
        // The rest of the branch still runs after the object is switched off, so the follow-ups
        // appear even when the notice closes.
        if (should_disable) object().set_active(false);
        if (!once) {
            once = true;
            set_all_active(next_obj, true);
        }
        return;
    }
    const GameClock& clock = world().clock();
    advance_curve(curve, incrementStep, speed * clock.delta_time(), clock.time_scale(), {0.9f, 0.03f, false},
                  [this](float c) { blend(c); });
}

void curve_fadeout_image::blend(float fraction) {
    Image* image = this_image.get();
    if (!image) return;
    // Only the opacity moves: from 0.5 toward 1, a fraction of 0.4 gives 0.7.
    image->color.a += (final_offset - image->color.a) * fraction;
}

}  // namespace holdout
