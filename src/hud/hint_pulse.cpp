/*
 * Grows its object and fades its image over each beat, timed from when it was enabled.
 */
#include "hud/hint_pulse.h"

#include <cmath>

#include "platform/engine/ui/graphic.h"
#include "platform/engine/world.h"

namespace holdout {

void HintPulse::on_enable() {
    started_at_ = world().clock().unscaled_time();
}

void HintPulse::update() {
    const double elapsed = world().clock().unscaled_time() - started_at_;
    // With a period of 1.1, 1.65 seconds in is 0.55 into the second beat, so 0.5.
    const float beat = period > 0.f ? static_cast<float>(std::fmod(elapsed, period) / period) : 0.f;
    const float scale = 1.f + growth * beat;
    object().set_local_scale({scale, scale, 1.f});
    if (Image* ring = object().get_component<Image>()) ring->color.a = start_alpha * (1.f - beat);
}

}  // namespace holdout
