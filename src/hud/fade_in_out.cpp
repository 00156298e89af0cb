/*
 * Raises the alpha of a mesh's colour a little each frame after a request, starting from the alpha
 * it has then, and stops at the done mark.
 */
#include "hud/fade_in_out.h"

#include <algorithm>

#include "platform/engine/world.h"

namespace holdout {

void fade_in_out::fade_out() {
    is_fade_out = true;
    if (const MeshRenderer* r = render_to_fade.get()) end_color = r->color;
}

void fade_in_out::update() {
    if (!is_fade_out) return;
    end_color.a = std::min(1.f, end_color.a + kRisePerSecond * world().clock().delta_time());
    if (MeshRenderer* r = render_to_fade.get()) r->color = end_color;
    if (end_color.a >= kDoneAt) is_fade_out = false;
}

}  // namespace holdout
