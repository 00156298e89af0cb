/*
 * Plays the opening from one progress value: enabling resets it to closed, and each update adds
 * time and lets pose place the lid and the glow. The animator serves only as a switch, and once
 * the time is used up the updates do nothing.
 */
#include "hud/crate_opening.h"

#include "platform/engine/animator.h"
#include "platform/engine/ui/graphic.h"
#include "platform/engine/ui/rect_transform.h"
#include "platform/engine/world.h"

namespace holdout {

void CrateOpening::on_enable() {
    elapsed_ = 0.f;
    pose(0.f);
}

void CrateOpening::update() {
    auto* animator = object().get_component<Animator>();
    if (!animator || !animator->enabled() || elapsed_ >= seconds) return;
    // Real time: the result panel may be shown while the game clock is stopped.
    elapsed_ += world().clock().unscaled_delta_time();
    // The last frame can overshoot: 0.52 of 0.5 seconds is 1.04, held to 1 for an exact end pose.
    pose(clamp01(elapsed_ / seconds));
}

void CrateOpening::pose(float t) {
    // Fast at first and slow at the end: t = 0.5 gives 0.75, a lift of 45 out of 60.
    float eased = 1.f - (1.f - t) * (1.f - t);
    if (SceneObject* l = lid.get()) {
        if (auto* rt = l->get_component<RectTransform>()) rt->anchored_position.y = eased * lift;
        if (auto* img = l->get_component<Image>()) img->color.a = 1.f - eased;
    }
    if (SceneObject* g = glow.get()) {
        float s = 0.5f + 0.5f * eased;
        g->set_local_scale({s, s, 1.f});
        if (auto* img = g->get_component<Image>()) img->color.a = 0.5f * eased;
    }
}

}  // namespace holdout
