#pragma once
// Layout, drawing order and hit testing of every canvas in the live scenes.
// Canvas space: reference pixels, 720 high, as wide as the screen's aspect makes it.

#include <optional>

#include "platform/engine/draw_list.h"
#include "platform/engine/math.h"

namespace holdout {

class World;
class SceneObject;

Vec2 ui_canvas_size(const World& world);
float ui_pixels_per_unit(const World& world);
Vec2 screen_to_canvas(const World& world, Vec2 pixels);
Vec2 canvas_to_screen(const World& world, Vec2 canvas);

// The rectangle of an interface object in canvas space; none outside a canvas.
std::optional<Rect> ui_rect(const SceneObject& object);
// Appends the interface of every active canvas to `out.ui`, in drawing order.
void collect_ui(const World& world, DrawList& out);
// The topmost active graphic under a canvas point that accepts the pointer.
SceneObject* ui_raycast(const World& world, Vec2 canvas_point);

}  // namespace holdout
