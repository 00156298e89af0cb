/*
 * Works out where interface objects sit, lists them for drawing and finds the one under a point.
 * walk_ui goes through the canvases in sort order, parents before children, and hands each
 * object's rectangle and scale to a visitor; collect_ui and ui_raycast are both such visitors, so
 * drawing and hit testing agree on order. ui_rect does the same layout for a single object along
 * its chain of parents, so a change to the layout rules in one must be repeated in the other.
 * Nothing is kept between calls: sizes are derived each time from the world's Input.
 */
#include "platform/engine/ui/ui_tree.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "platform/engine/ui/canvas.h"
#include "platform/engine/ui/graphic.h"
#include "platform/engine/ui/rect_transform.h"
#include "platform/engine/ui/ui_scaler.h"
#include "platform/engine/world.h"

namespace holdout {

Vec2 ui_canvas_size(const World& world) {
    // World offers its input only through a non-const accessor, hence the cast; the input is only
    // read.
    const Input& input = const_cast<World&>(world).input();
    return UiScaler::canvas_size(input.screen_size(), input.interface_scale());
}

float ui_pixels_per_unit(const World& world) {
    const Input& input = const_cast<World&>(world).input();
    return UiScaler::for_screen(input.screen_size(), input.interface_scale()).scale;
}

Vec2 screen_to_canvas(const World& world, Vec2 pixels) {
    return pixels * (1.f / ui_pixels_per_unit(world));
}

Vec2 canvas_to_screen(const World& world, Vec2 canvas) {
    return canvas * ui_pixels_per_unit(world);
}

namespace {

struct Visit {
    const SceneObject* object;
    Rect rect;
    float scale;
};

// Layout happens unturned; an object turned about z (a dial's knob) then carries its children
// round its centre. Images themselves stay upright: only where they sit turns.
struct Turn {
    float c = 1.f, s = 0.f;  // the rotation, as its cosine and sine
    Vec2 t;                  // then this shift

    Vec2 apply(Vec2 p) const { return {c * p.x - s * p.y + t.x, s * p.x + c * p.y + t.y}; }
    // This turn applied after a turn by `degrees` (counter-clockwise) about `pivot`.
    Turn after(Vec2 pivot, float degrees) const {
        float a = degrees * kDegToRad;
        float ca = std::cos(a), sa = std::sin(a);
        // Turning about a pivot equals turning about the origin and then shifting by the pivot
        // minus its turned self. For pivot (10, 0) and 90 degrees the shift is (10, -10), which
        // brings the pivot back to (10, 0).
        Vec2 shift{pivot.x - (ca * pivot.x - sa * pivot.y), pivot.y - (sa * pivot.x + ca * pivot.y)};
        Turn out;
        // Sine and cosine of the summed angles: 30 degrees inside 60 gives c = 0 and s = 1, within
        // rounding.
        out.c = c * ca - s * sa;
        out.s = s * ca + c * sa;
        out.t = apply(shift);
        return out;
    }
};

// Measures the angle by where the rotation sends the x axis. Tiny angles count as exactly 0, so
// that turn_for_children can compare with 0 and pass the parent's turn on unchanged.
float z_degrees(const SceneObject& o) {
    if (o.local_rotation() == Quat{}) return 0.f;
    Vec3 x = o.local_rotation() * Vec3{1.f, 0.f, 0.f};
    float degrees = std::atan2(x.y, x.x) / kDegToRad;
    return std::fabs(degrees) < 1e-3f ? 0.f : degrees;
}

Rect placed(const Rect& layout, const Turn& turn) {
    Vec2 centre = turn.apply(layout.center());
    return {centre.x - layout.w * 0.5f, centre.y - layout.h * 0.5f, layout.w, layout.h};
}

Turn turn_for_children(const SceneObject& o, const Rect& layout, const Turn& turn) {
    float degrees = z_degrees(o);
    return degrees == 0.f ? turn : turn.after(layout.center(), degrees);
}

std::vector<SceneObject*> sorted_canvases(const World& world) {
    std::vector<std::pair<int, SceneObject*>> canvases;
    for (Scene* scene : const_cast<World&>(world).scenes().loaded_scenes())
        scene->for_each_object([&](SceneObject& o) {
            if (auto* c = o.get_component<Canvas>(); c && o.active_in_hierarchy() && o.is_alive())
                // Nested canvases are drawn as part of their parent canvas.
                if (!o.parent() || !o.parent()->get_component_in_parent<Canvas>())
                    canvases.emplace_back(c->sort_order, &o);
        });
    // Stable, so canvases with equal sort_order keep the order in which the scenes were walked.
    std::stable_sort(canvases.begin(), canvases.end(), [](auto& a, auto& b) { return a.first < b.first; });
    std::vector<SceneObject*> out;
    for (auto& [order, o] : canvases) out.push_back(o);
    return out;
}

// Walks active interface objects in drawing order.
void walk_ui(const World& world, const std::function<void(const Visit&)>& visit) {
    Vec2 size = ui_canvas_size(world);
    Rect root{0, 0, size.x, size.y};
    // Held in a std::function so that the lambda can call itself by name.
    std::function<void(const SceneObject&, const Rect&, float, const Turn&)> walk =
        [&](const SceneObject& o, const Rect& parent, float parent_scale, const Turn& turn) {
            if (!o.active_self() || o.is_pending_destroy()) return;
            Vec2 scale{o.local_scale().x, o.local_scale().y};
            const auto* rt = o.get_component<RectTransform>();
            Rect layout = rt ? rt->compute(parent, scale) : parent;
            // Only the y scale is passed down, multiplied at each level: 2 inside 0.5 gives 1. A
            // negative scale counts as 0.
            float s = parent_scale * std::max(scale.y, 0.f);
            visit({&o, placed(layout, turn), s});
            // Children get the unturned layout together with the accumulated turn. Giving them the
            // placed rectangle instead would apply the turn twice.
            Turn inner = turn_for_children(o, layout, turn);
            for (size_t i = 0; i < o.children().size(); ++i) walk(*o.children()[i], layout, s, inner);
        };
    for (SceneObject* canvas : sorted_canvases(world)) walk(*canvas, root, 1.f, Turn{});
}

}  // namespace

std::optional<Rect> ui_rect(const SceneObject& object) {
    std::vector<const SceneObject*> chain;
    const SceneObject* canvas = nullptr;
    for (const SceneObject* o = &object; o; o = o->parent()) {
        chain.push_back(o);
        // Keeps overwriting on the way up, so the outermost canvas wins, and nested canvases are
        // laid out inside it.
        if (o->get_component<Canvas>()) canvas = o;
    }
    if (!canvas) return std::nullopt;
    Vec2 size = ui_canvas_size(object.world());
    Rect layout{0, 0, size.x, size.y};
    Turn turn;
    bool below_canvas = false;
    // The chain was gathered from the object upwards, so it is read backwards to lay out parents
    // first. Objects above the canvas add neither layout nor turn.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        if (*it == canvas) below_canvas = true;
        if (!below_canvas) continue;
        Vec2 scale{(*it)->local_scale().x, (*it)->local_scale().y};
        if (const auto* rt = (*it)->get_component<RectTransform>()) layout = rt->compute(layout, scale);
        // An object's own turn leaves its centre in place, so only its ancestors' turns count
        // here.
        if (*it != &object) turn = turn_for_children(**it, layout, turn);
    }
    return placed(layout, turn);
}

void collect_ui(const World& world, DrawList& out) {
    Vec2 size = ui_canvas_size(world);
    out.ui_size = size;
    out.ui_scale = const_cast<World&>(world).input().interface_scale();
    walk_ui(world, [&](const Visit& v) {
        for (const auto& c : v.object->components()) {
            const auto* g = dynamic_cast<const Graphic*>(c.get());
            // Fully transparent graphics are not drawn, yet ui_raycast does not look at alpha, so
            // they can still take the pointer.
            if (g && g->is_active_and_enabled() && g->color.a > 0.f) g->emit(v.rect, v.scale, out.ui);
        }
    });
}

SceneObject* ui_raycast(const World& world, Vec2 point) {
    const SceneObject* hit = nullptr;
    walk_ui(world, [&](const Visit& v) {
        if (!v.rect.contains(point)) return;
        for (const auto& c : v.object->components()) {
            const auto* g = dynamic_cast<const Graphic*>(c.get());
            // Later visits are drawn on top, so the last match overwrites earlier ones and the
            // topmost object remains.
            if (g && g->raycast_target && g->is_active_and_enabled()) hit = v.object;
        }
    });
    return const_cast<SceneObject*>(hit);
}

}  // namespace holdout
