#pragma once
// Routes mouse and touch pointers to interface objects: press, release, click and drag go
// to the topmost object under the pointer that takes them (or its nearest ancestor that does).
// A press that no interface object takes goes to the collider under the pointer, found by a
// ray from the main camera, and to the handler on its object or nearest ancestor.

#include <map>

#include "platform/engine/object_ref.h"
#include "platform/engine/ui/pointer_handler.h"

namespace holdout {

class World;
class SceneObject;

class EventSystem {
  public:
    explicit EventSystem(World& world) : world_(world) {}

    // Reads this frame's pointers from Input and delivers their events.
    void process();
    // True while the pointer with this id went down over an interface object that took it.
    bool pointer_over_ui(int pointer_id) const;
    // Drag distance, in canvas units, before a press becomes a drag.
    float drag_threshold = 8.f;
    // A pointer that is no finger or mouse (the controller's tap), at a canvas point: it goes
    // down and up through the same targets, and clicks under the same rule, as a touch.
    void pointer_down(int pointer_id, Vec2 canvas_point) { press(pointer_id, canvas_point); }
    void pointer_up(int pointer_id, Vec2 canvas_point) { release(pointer_id, canvas_point); }

  private:
    struct Pointer {
        ObjectRef press_target;
        ObjectRef drag_target;
        ObjectRef hit;
        Vec2 press_position;
        Vec2 last_position;
        bool dragging = false;
        bool in_world = false;  // its targets are objects with colliders, not interface
    };
    void press(int id, Vec2 position);
    void move(int id, Vec2 position);
    void release(int id, Vec2 position);

    World& world_;
    std::map<int, Pointer> pointers_;
};

}  // namespace holdout
