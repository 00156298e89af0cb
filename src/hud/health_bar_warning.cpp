/*
 * Compares the bar's fill with a threshold each frame, and from that colours the bar and switches
 * the frame on and off.
 */
#include "hud/health_bar_warning.h"

#include <cmath>

#include "platform/engine/world.h"

namespace holdout {

bool HealthBarWarning::low_health() const {
    const Image* b = bar.get();
    return b && b->fill_amount < low_below;
}

void HealthBarWarning::start() {
    if (SceneObject* f = frame.get()) f->set_active(false);
}

void HealthBarWarning::update() {
    const bool is_low = low_health();
    if (Image* b = bar.get()) b->color = is_low ? low : full;
    SceneObject* f = frame.get();
    if (!f) return;
    const double phase = std::fmod(world().clock().unscaled_time(), static_cast<double>(blink_period));
    // With a period of 0.6 the frame is lit for the first 0.3 seconds of each.
    const bool lit = is_low && phase < blink_period * 0.5;
    if (f->active_self() != lit) f->set_active(lit);
}

}  // namespace holdout
