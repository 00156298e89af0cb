/*
 * Plays one timed visual on its own object: play() stores the span, colour and scales, update()
 * advances by the frame's time and hides the object once the span is over.
 */
#include "platform/shooter/transient_effect.h"

#include "platform/engine/mesh.h"
#include "platform/engine/world.h"

namespace holdout {

void TransientEffect::play(float seconds, Color color, Vec3 from, Vec3 to, bool fade) {
    duration_ = seconds > 0.f ? seconds : 0.001f;
    elapsed_ = 0.f;
    color_ = color;
    from_ = from;
    to_ = to;
    fade_ = fade;
    playing_ = true;
    object().set_active(true);
    // Shown at its starting scale and colour at once, or a reused object would keep its last look
    // until update().
    apply(0.f);
}

void TransientEffect::update() {
    if (!playing_) return;
    elapsed_ += world().clock().delta_time();
    if (elapsed_ >= duration_) {
        playing_ = false;
        object().set_active(false);
        return;
    }
    apply(elapsed_ / duration_);
}

void TransientEffect::apply(float t) {
    object().set_local_scale(lerp(from_, to_, t));
    if (auto* renderer = object().get_component<MeshRenderer>()) {
        Color c = color_;
        if (fade_) c.a = color_.a * (1.f - t);
        renderer->color = c;
    }
}

}  // namespace holdout
