/*
 * Fades a raw image by blending its current colour toward target_color. The target is taken in
 * awake, set_up puts the image at its first opacity with the step at 0, and update lets
 * advance_curve call blend until the step reaches 1.
 */
#include "hud/curve_fadeout.h"

#include "hud/curve_animation.h"
#include "platform/engine/world.h"

namespace holdout {

namespace {
constexpr float kFirstOpacity = 0.5f;
constexpr float kLaterOpacity = 0.f;
}  // namespace

void curve_fadeout::awake() {
    if (!this_image) this_image = Ref<RawImage>(object().get_component<RawImage>());
    if (const RawImage* image = this_image.get()) target_color = image->color;
    target_color.a = 1.f;
}

// Done already when the object is first shown, so that it never shows at full opacity for a
// frame before its fade.
void curve_fadeout::on_enable() {
    set_up();
}

void curve_fadeout::start() {
    set_up();
    // Cleared only after set_up, so that this second set-up of the first showing also begins at
    // 0.5; later ones begin at 0.
    first_time = false;
}

void curve_fadeout::set_up() {
    if (!QuickSlideOnEnable) return;
    if (RawImage* image = this_image.get()) {
        image->color = target_color;
        image->color.a = first_time ? kFirstOpacity : kLaterOpacity;
    }
    incrementStep = 0.f;
}

void curve_fadeout::update() {
    if (step_reached(incrementStep, 1.f)) return;
    const GameClock& clock = world().clock();
    advance_curve(curve, incrementStep, speed * clock.delta_time(), clock.time_scale(), {0.1f, 0.03f, false},
                  [this](float c) { blend(c); });
}

// Starts from the present colour, so fractions compound: an alpha of 0.5 blended twice by 0.2 goes
// to 0.6, then 0.68.
void curve_fadeout::blend(float fraction) {
    RawImage* image = this_image.get();
    if (!image) return;
    const Color now = image->color;
    image->color = {now.r + (target_color.r - now.r) * fraction, now.g + (target_color.g - now.g) * fraction,
                    now.b + (target_color.b - now.b) * fraction, now.a + (target_color.a - now.a) * fraction};
}

}  // namespace holdout
