/*
 * Turns input events into the state a frame reads for keys, mouse, touches and controller.
 * begin_frame clears presses, releases and deltas and drops finished touches, and feed then
 * applies events, so begin_frame has to come before the events of its frame or it would wipe them.
 * What is held, and where, carries over between frames. pad_in_use_ follows the player's device:
 * controller buttons and firm axis moves set it, mouse buttons and new touches clear it.
 */
#include "platform/engine/input.h"

#include <algorithm>
#include <cmath>

namespace holdout {

namespace {

// A stick pushed this far, or a trigger pulled this far, is the player taking the controller;
// less is the drift of a pad lying on the table.
constexpr float kPadTakenAt = 0.5f;

}  // namespace

void Input::begin_frame() {
    pressed_.fill(false);
    released_.fill(false);
    pad_pressed_.fill(false);
    pad_released_.fill(false);
    mouse_pressed_.fill(false);
    mouse_released_.fill(false);
    mouse_delta_ = {};
    mouse_wheel_ = 0.f;
    // Finished touches stay in the list until here, which gives readers one frame to see the end.
    std::erase_if(touches_, [](const Touch& t) {
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    });
    for (Touch& t : touches_) {
        t.phase = TouchPhase::Stationary;
        t.delta = {};
    }
    // Ends held back by lift_touch are delivered now. This has to follow the loop above, which
    // would turn Ended into Stationary again.
    for (const PendingEnd& end : pending_ends_) {
        if (Touch* t = find_touch(end.finger_id)) {
            t->delta = end.position - t->position;
            t->position = end.position;
            t->phase = TouchPhase::Ended;
        }
    }
    pending_ends_.clear();
}

void Input::feed(const InputEvent& event) {
    // The sink gets the event before it is applied, even one whose code the range checks below
    // reject.
    if (sink_) sink_->on_input_event(event);
    switch (event.kind) {
        case InputEventKind::Key:
            if (event.code >= 0 && event.code < kKeys) press_key(event.code, event.down);
            break;
        case InputEventKind::MouseMove:
            move_mouse(event.value);
            break;
        case InputEventKind::MouseMotion:
            // Relative motion adds to the delta and leaves the position alone, unlike MouseMove,
            // which changes both.
            mouse_delta_ = mouse_delta_ + event.value;
            break;
        case InputEventKind::MouseButton:
            if (event.code >= 0 && event.code < 3) press_mouse_button(event.code, event.down);
            break;
        case InputEventKind::MouseWheel:
            mouse_wheel_ += event.value.x;
            break;
        case InputEventKind::TouchDown:
            put_touch_down(event.code, event.value);
            break;
        case InputEventKind::TouchMove:
            move_touch(event.code, event.value);
            break;
        case InputEventKind::TouchUp:
            lift_touch(event.code, event.value);
            break;
        case InputEventKind::ScreenSize:
            screen_size_ = event.value;
            break;
        case InputEventKind::PadConnection:
            connect_pad(event.down);
            break;
        case InputEventKind::PadButton:
            if (event.code >= 0 && event.code < kPadButtons) press_pad_button(event.code, event.down);
            break;
        case InputEventKind::PadAxis:
            if (event.code >= 0 && event.code < kPadAxes) move_pad_axis(event.code, event.value.x);
            break;
        case InputEventKind::ReleaseAll:
            release_everything();
            break;
        case InputEventKind::Count:
            break;
    }
}

void Input::press_key(int i, bool down) {
    // A repeated down for a held key is no new press. Down and up within one frame set both
    // pressed and released, so a quick tap is not lost.
    if (down && !held_[i]) pressed_[i] = true;
    if (!down && held_[i]) released_[i] = true;
    held_[i] = down;
}

void Input::move_mouse(Vec2 position) {
    // Moves within a frame add up: x going from 10 to 15 and then to 12 leaves a delta of 2.
    mouse_delta_ = mouse_delta_ + (position - mouse_position_);
    mouse_position_ = position;
}

void Input::press_mouse_button(int i, bool down) {
    if (down) pad_in_use_ = false;
    if (down && !mouse_held_[i]) mouse_pressed_[i] = true;
    if (!down && mouse_held_[i]) mouse_released_[i] = true;
    mouse_held_[i] = down;
}

Touch* Input::find_touch(int finger_id) {
    auto it = std::find_if(touches_.begin(), touches_.end(), [&](const Touch& t) {
        // Finished touches are skipped, so a finger that comes down again in the same frame gets
        // an entry of its own.
        return t.finger_id == finger_id && t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled;
    });
    return it == touches_.end() ? nullptr : &*it;
}

void Input::put_touch_down(int finger_id, Vec2 position) {
    // Down again before a pending end was reported: the finger is simply still down.
    std::erase_if(pending_ends_, [&](const PendingEnd& e) { return e.finger_id == finger_id; });
    if (Touch* t = find_touch(finger_id)) {
        t->position = position;
        return;
    }
    touches_.push_back({finger_id, TouchPhase::Began, position, {}});
    pad_in_use_ = false;
}

void Input::move_touch(int finger_id, Vec2 position) {
    Touch* t = find_touch(finger_id);
    if (!t) return;
    t->delta = t->delta + (position - t->position);
    t->position = position;
    // Began is kept for the whole frame, so a finger that lands and slides at once still shows its
    // start.
    if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
}

void Input::lift_touch(int finger_id, Vec2 position) {
    Touch* t = find_touch(finger_id);
    if (!t) return;
    // A finger that lands and lifts in one frame would never be seen as Began if it ended here, so
    // its end waits for the next begin_frame.
    if (t->phase == TouchPhase::Began) {
        pending_ends_.push_back({finger_id, position});
        return;
    }
    t->delta = t->delta + (position - t->position);
    t->position = position;
    t->phase = TouchPhase::Ended;
}

void Input::connect_pad(bool connected) {
    if (!connected) {
        // Buttons still held are let go first, so the game sees their release and none stays stuck
        // after the controller is gone.
        release_pad();
        pad_in_use_ = false;
    }
    pad_connected_ = connected;
}

void Input::press_pad_button(int i, bool down) {
    if (down && !pad_held_[i]) pad_pressed_[i] = true;
    if (!down && pad_held_[i]) pad_released_[i] = true;
    pad_held_[i] = down;
    if (down) pad_in_use_ = true;
}

void Input::move_pad_axis(int axis, float value) {
    bool trigger =
        axis == static_cast<int>(PadAxis::LeftTrigger) || axis == static_cast<int>(PadAxis::RightTrigger);
    // Triggers run from 0 to 1 and the other axes from -1 to 1, so -0.2 becomes 0 on a trigger but
    // stays on a stick.
    float v = std::clamp(value, trigger ? 0.f : -1.f, 1.f);
    pad_axes_[axis] = v;
    // A stick at -0.6 takes over; one at 0.3 is stored without changing the device in use.
    if (std::fabs(v) >= kPadTakenAt) pad_in_use_ = true;
}

void Input::release_pad() {
    for (int i = 0; i < kPadButtons; ++i)
        if (pad_held_[i]) press_pad_button(i, false);
    pad_axes_.fill(0.f);
}

void Input::release_everything() {
    release_pad();
    for (int i = 0; i < kKeys; ++i)
        if (held_[i]) press_key(i, false);
    for (int b = 0; b < 3; ++b)
        if (mouse_held_[b]) press_mouse_button(b, false);
    // Cancelled, not ended, so readers can tell this from a lifted finger. The next begin_frame
    // drops them.
    for (Touch& t : touches_) t.phase = TouchPhase::Canceled;
    pending_ends_.clear();
}

void Input::set_pointer_capture(bool on) {
    pointer_capture_ = on;
    // The pointer is put at the middle of the screen, (640, 360) on 1280 x 720, without adding to
    // the mouse delta.
    if (on) mouse_position_ = screen_size_ * 0.5f;
}

bool Input::any_key_down() const {
    return std::any_of(pressed_.begin(), pressed_.end(), [](bool b) { return b; });
}

float Input::axis(std::string_view name) const {
    auto pair = [this](Key neg, Key neg2, Key pos, Key pos2) {
        // Opposite keys cancel out to 0, and two keys for the same side still give 1, not 2.
        float v = 0.f;
        if (key(neg) || key(neg2)) v -= 1.f;
        if (key(pos) || key(pos2)) v += 1.f;
        return v;
    };
    if (name == "Horizontal") return pair(Key::A, Key::Left, Key::D, Key::Right);
    if (name == "Vertical") return pair(Key::S, Key::Down, Key::W, Key::Up);
    return 0.f;
}

}  // namespace holdout
