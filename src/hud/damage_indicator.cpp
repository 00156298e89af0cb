/*
 * Turns the position a shot came from into a glow on the four screen edges and a line of dots
 * pointing at the shooter. A hit stores the source and the time and draws at full strength. Each
 * update then redraws from the player's present position and yaw, so the angle is worked out
 * afresh, until the show time has run out and everything is hidden.
 */
#include "hud/damage_indicator.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/ui/rect_transform.h"
#include "platform/engine/world.h"

namespace holdout {

namespace {

// Every edge glows a little, so that a hit from straight ahead is not lost.
constexpr float kEdgeFloor = 0.3f;

}  // namespace

float DamageIndicator::bearing(Vec3 eye, float yaw_degrees, Vec3 source) {
    Vec3 d = source - eye;
    if (std::fabs(d.x) + std::fabs(d.z) < 1e-4f) return 0.f;
    // Passing x before z puts 0 along +z and lets angles grow toward +x: a source at +x gives 90
    // for yaw 0, and -10 for yaw 100, which the wrap below turns into 350.
    float degrees = std::atan2(d.x, d.z) / kDegToRad - yaw_degrees;
    degrees = std::fmod(degrees, 360.f);
    return degrees < 0.f ? degrees + 360.f : degrees;
}

float DamageIndicator::edge_weight(float bearing_degrees, Edge edge) {
    float off = (bearing_degrees - 90.f * static_cast<float>(edge)) * kDegToRad;
    // A shot from 45 degrees gives the top and right edges 0.3 + 0.7 * 0.71, about 0.8 each, and
    // the other two just the floor.
    return kEdgeFloor + (1.f - kEdgeFloor) * std::max(0.f, std::cos(off));
}

void DamageIndicator::start() {
    hide();
}

void DamageIndicator::player_damaged_from(Vec3 source, float) {
    source_ = source;
    hit_at_ = world().clock().time();
    showing_ = true;
    for (const ObjectRef& dot : pointer)
        if (SceneObject* o = dot.get()) o->set_active(true);
    show(1.f);
}

void DamageIndicator::update() {
    if (!showing_) return;
    float since = static_cast<float>(world().clock().time() - hit_at_);
    if (since >= show_seconds) {
        hide();
        return;
    }
    show(1.f - since / std::max(show_seconds, 1e-3f));
}

void DamageIndicator::show(float strength) {
    const PlayerController* p = player.get();
    Vec3 eye = p ? p->object().position() : source_;
    float b = p ? bearing(eye, p->yaw(), source_) : 0.f;
    for (size_t i = 0; i < edges.size(); ++i)
        if (Image* image = edges[i].get())
            image->color.a = peak_alpha * strength * edge_weight(b, static_cast<Edge>(i));
    float s = std::sin(b * kDegToRad), c = std::cos(b * kDegToRad);
    for (size_t i = 0; i < pointer.size(); ++i) {
        SceneObject* dot = pointer[i].get();
        if (!dot) continue;
        float r = ring_radius + pointer_step * static_cast<float>(i);
        if (auto* rt = dot->get_component<RectTransform>()) rt->anchored_position = {s * r, c * r};
        // Doubled and capped, so the dots stay opaque until half the time is gone.
        if (auto* image = dot->get_component<Image>()) image->color.a = std::min(1.f, 2.f * strength);
    }
}

void DamageIndicator::hide() {
    showing_ = false;
    for (const Ref<Image>& edge : edges)
        if (Image* image = edge.get()) image->color.a = 0.f;
    for (const ObjectRef& dot : pointer)
        if (SceneObject* o = dot.get()) o->set_active(false);
}

}  // namespace holdout
