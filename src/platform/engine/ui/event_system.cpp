/*
 * Turns the mouse and touch state of a frame into handler calls. process() feeds each pointer
 * through press, move and release, which share one entry per pointer id in pointers_, made at the
 * press and erased at the release. The press fixes which objects receive the rest of the gesture;
 * later steps look those up again through ObjectRef instead of choosing anew. A move or release
 * whose id has no entry does nothing.
 */
#include "platform/engine/ui/event_system.h"

#include <functional>

#include "platform/engine/mesh.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/ui/immediate_gui.h"
#include "platform/engine/ui/ui_tree.h"
#include "platform/engine/world.h"

namespace holdout {

namespace {

constexpr int kMousePointer = -1;

// The nearest object from `start` upwards with an active handler taking any of `events`.
SceneObject* handler_object(SceneObject* start, unsigned events) {
    for (SceneObject* o = start; o; o = o->parent())
        for (const auto& c : o->components()) {
            // PointerHandler is no base of Component, so this is a cross-cast that gives null for
            // components that take no pointers. One matching bit is enough here; deliver() then
            // filters each component by the single event.
            auto* h = dynamic_cast<PointerHandler*>(c.get());
            if (h && (h->pointer_events() & events) && c->is_active_and_enabled()) return o;
        }
    return nullptr;
}

void deliver(SceneObject* target, unsigned event, const PointerEvent& e,
             void (PointerHandler::*method)(const PointerEvent&)) {
    if (!target) return;
    // Keeps the object alive through the loop, since a handler may drop the last other reference
    // to it.
    auto keep = target->shared_from_this();
    // Walks by index and reads the size again each time, so a handler that adds or removes
    // components leaves no stale iterator behind.
    for (size_t i = 0; i < target->components().size(); ++i) {
        auto c = target->components()[i];
        auto* h = dynamic_cast<PointerHandler*>(c.get());
        if (h && (h->pointer_events() & event) && c->is_active_and_enabled()) (h->*method)(e);
    }
}

constexpr float kWorldPointerRange = 1000.f;  // metres from the camera

// The object of the nearest collider under a canvas point, seen through the main camera.
SceneObject* world_raycast(World& world, Vec2 canvas_point) {
    SceneObject* eye = world.main_camera();
    const Camera* camera = eye ? eye->get_component<Camera>() : nullptr;
    // Without a main camera that has a Camera, presses find nothing in the world.
    if (!camera) return nullptr;
    Vec3 origin, direction;
    camera->screen_ray(canvas_to_screen(world, canvas_point), world.input().screen_size(), origin, direction);
    RaycastHit hit;
    return world.physics().raycast(origin, direction, kWorldPointerRange, hit) ? hit.object : nullptr;
}

bool within(SceneObject* hit, SceneObject* target) {
    for (SceneObject* o = hit; o; o = o->parent())
        if (o == target) return true;
    return false;
}

}  // namespace

void EventSystem::process() {
    Input& input = world_.input();
    Vec2 mouse = screen_to_canvas(world_, input.mouse_position());
    if (input.mouse_button_down(MouseButton::Left)) press(kMousePointer, mouse);
    // The frame of the release moves too, so the last stretch of a drag is delivered before
    // on_end_drag.
    if (input.mouse_button(MouseButton::Left) || input.mouse_button_up(MouseButton::Left))
        move(kMousePointer, mouse);
    if (input.mouse_button_up(MouseButton::Left)) release(kMousePointer, mouse);

    for (const Touch& t : input.touches()) {
        Vec2 p = screen_to_canvas(world_, t.position);
        if (t.phase == TouchPhase::Began) press(t.finger_id, p);
        move(t.finger_id, p);
        if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) release(t.finger_id, p);
    }
}

bool EventSystem::pointer_over_ui(int pointer_id) const {
    auto it = pointers_.find(pointer_id);
    // Asks about the interface object found at the press, not the one under the pointer now. An id
    // that is not down gives false.
    return it != pointers_.end() && it->second.hit.exists();
}

void EventSystem::press(int id, Vec2 position) {
    Pointer& p = pointers_[id];
    // Clears what an earlier press with the same id may have left, such as its dragging flag.
    p = {};
    p.press_position = p.last_position = position;
    // An immediate-mode screen drawn over the canvases takes the press itself.
    SceneObject* hit = world_.immediate_gui().covers(position) ? nullptr : ui_raycast(world_, position);
    p.hit = ObjectRef(hit);
    SceneObject* target = handler_object(hit, PointerHandler::kDown | PointerHandler::kClick);
    // Looked up apart from the press target: a button inside a draggable list gets the press while
    // the list gets the drag.
    SceneObject* drag = handler_object(hit, PointerHandler::kDrag);
    // A press that no interface object takes goes on to the collider under it in the world.
    if (!target && !drag && !world_.immediate_gui().covers(position)) {
        SceneObject* solid = world_raycast(world_, position);
        target = handler_object(solid, PointerHandler::kDown | PointerHandler::kUp | PointerHandler::kClick);
        drag = handler_object(solid, PointerHandler::kDrag);
        // Kept for release(), which must test the click with the same kind of ray that found the
        // target.
        p.in_world = target || drag;
    }
    p.press_target = ObjectRef(target);
    p.drag_target = ObjectRef(drag);
    deliver(target, PointerHandler::kDown, {id, position, {}, position}, &PointerHandler::on_pointer_down);
}

void EventSystem::move(int id, Vec2 position) {
    auto it = pointers_.find(id);
    if (it == pointers_.end()) return;
    Pointer& p = it->second;
    Vec2 delta = position - p.last_position;
    p.last_position = position;
    SceneObject* drag = p.drag_target.get();
    if (!drag) return;
    PointerEvent e{id, position, delta, p.press_position};
    // Measured straight from the press point, not along the path: at the default threshold of 8,
    // an offset of (6, 6) is about 8.5 long and starts the drag, (5, 5) is about 7.1 and does not.
    // Once started, a drag lasts until the release, even back at the press point.
    if (!p.dragging && (position - p.press_position).length() >= drag_threshold) {
        p.dragging = true;
        deliver(drag, PointerHandler::kDrag, e, &PointerHandler::on_begin_drag);
    }
    if (p.dragging && (delta.x != 0.f || delta.y != 0.f))
        deliver(drag, PointerHandler::kDrag, e, &PointerHandler::on_drag);
}

void EventSystem::release(int id, Vec2 position) {
    auto it = pointers_.find(id);
    if (it == pointers_.end()) return;
    // Copied and erased before any handler runs, so a handler may start a new press with this id.
    Pointer p = it->second;
    pointers_.erase(it);
    PointerEvent e{id, position, {}, p.press_position};
    SceneObject* target = p.press_target.get();
    deliver(target, PointerHandler::kUp, e, &PointerHandler::on_pointer_up);
    SceneObject* under = p.in_world ? world_raycast(world_, position) : ui_raycast(world_, position);
    // A click needs a release over the target or one of its descendants, such as a button's
    // caption, and no drag in between.
    if (target && !p.dragging && within(under, target))
        deliver(target, PointerHandler::kClick, e, &PointerHandler::on_pointer_click);
    if (p.dragging) deliver(p.drag_target.get(), PointerHandler::kDrag, e, &PointerHandler::on_end_drag);
}

}  // namespace holdout
