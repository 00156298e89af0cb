#pragma once
// Implemented by components that take pointer presses, clicks or drags.

#include "platform/engine/math.h"

namespace holdout {

struct PointerEvent {
    int pointer_id = 0;  // finger id, or -1 for the mouse
    Vec2 position;       // canvas space
    Vec2 delta;          // canvas units since the last event
    Vec2 press_position;
};

class PointerHandler {
  public:
    enum Events : unsigned { kDown = 1, kUp = 2, kClick = 4, kDrag = 8 };

    virtual ~PointerHandler() = default;
    virtual unsigned pointer_events() const = 0;  // which of Events it takes
    virtual void on_pointer_down(const PointerEvent&) {}
    virtual void on_pointer_up(const PointerEvent&) {}
    virtual void on_pointer_click(const PointerEvent&) {}
    virtual void on_begin_drag(const PointerEvent&) {}
    virtual void on_drag(const PointerEvent&) {}
    virtual void on_end_drag(const PointerEvent&) {}
};

}  // namespace holdout
