#pragma once
// What the level list scrollers share: the axis they scroll along and where an object sits.
// An interface object sits at the centre of its rectangle in canvas space; any other object
// at its world position.

#include "platform/engine/scene_object.h"
#include "platform/engine/ui/rect_transform.h"
#include "platform/engine/ui/ui_tree.h"
#include "platform/engine/world.h"

namespace holdout {

enum class ScrollType { HORIZONTAL = 0, VERTICAL = 1 };

inline Vec2 world_xy(const SceneObject& object) {
    if (auto rect = ui_rect(object)) return rect->center();
    Vec3 p = object.position();
    return {p.x, p.y};
}

inline float along(Vec2 v, ScrollType type) {
    return type == ScrollType::HORIZONTAL ? v.x : v.y;
}

inline Vec2 anchored(const SceneObject& object) {
    auto* rect = object.get_component<RectTransform>();
    return rect ? rect->anchored_position : Vec2{};
}

inline void set_anchored(SceneObject& object, Vec2 position) {
    if (auto* rect = object.get_component<RectTransform>()) rect->anchored_position = position;
}

inline float along(const SceneObject& object, ScrollType type) {
    return along(anchored(object), type);
}

// Moves the anchored coordinate of `content` along `type` to `position` by the fraction `t`.
inline void move_toward(SceneObject& content, ScrollType type, float position, float t) {
    Vec2 at = anchored(content);
    float& axis = type == ScrollType::HORIZONTAL ? at.x : at.y;
    axis += (position - axis) * t;
    set_anchored(content, at);
}

// The fraction of the way a list moves this frame at `speed`; a paused game still moves it
// by a fifth when `while_paused` says so.
inline float snap_factor(World& world, float speed, bool while_paused) {
    const GameClock& clock = world.clock();
    if (while_paused && clock.time_scale() < 0.1f) return 0.2f;
    return clamp01(clock.delta_time() * speed);
}

}  // namespace holdout
