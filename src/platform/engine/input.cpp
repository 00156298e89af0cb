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
    pad_pressed_.fill(false);
    pad_released_.fill(false);
    released_.fill(false);
    mouse_pressed_.fill(false);
    mouse_released_.fill(false);
    mouse_delta_ = {};
    mouse_wheel_ = 0.f;
    std::erase_if(touches_, [](const Touch& t) {
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    });
    for (Touch& t : touches_) {
        t.phase = TouchPhase::Stationary;
        t.delta = {};
    }
    for (const PendingEnd& end : pending_ends_) {
        if (Touch* t = find_touch(end.finger_id)) {
            t->delta = end.position - t->position;
            t->position = end.position;
            t->phase = TouchPhase::Ended;
        }
    }
    pending_ends_.clear();
}

void Input::key_event(Key key, bool down) {
    int i = index(key);
    if (down && !held_[i]) pressed_[i] = true;
    if (!down && held_[i]) released_[i] = true;
    held_[i] = down;
}

void Input::mouse_move(Vec2 position) {
    mouse_delta_ = mouse_delta_ + (position - mouse_position_);
    mouse_position_ = position;
}

void Input::mouse_motion(Vec2 relative) {
    mouse_delta_ = mouse_delta_ + relative;
}

void Input::mouse_button_event(MouseButton button, bool down) {
    int i = static_cast<int>(button);
    if (down) pad_in_use_ = false;
    if (down && !mouse_held_[i]) mouse_pressed_[i] = true;
    if (!down && mouse_held_[i]) mouse_released_[i] = true;
    mouse_held_[i] = down;
}

void Input::mouse_wheel_event(float notches) {
    mouse_wheel_ += notches;
}

Touch* Input::find_touch(int finger_id) {
    auto it = std::find_if(touches_.begin(), touches_.end(), [&](const Touch& t) {
        return t.finger_id == finger_id && t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled;
    });
    return it == touches_.end() ? nullptr : &*it;
}

void Input::touch_down(int finger_id, Vec2 position) {
    // Down again before a pending end was reported: the finger is simply still down.
    std::erase_if(pending_ends_, [&](const PendingEnd& e) { return e.finger_id == finger_id; });
    if (Touch* t = find_touch(finger_id)) {
        t->position = position;
        return;
    }
    touches_.push_back({finger_id, TouchPhase::Began, position, {}});
    pad_in_use_ = false;
}

void Input::touch_move(int finger_id, Vec2 position) {
    Touch* t = find_touch(finger_id);
    if (!t) return;
    t->delta = t->delta + (position - t->position);
    t->position = position;
    if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
}

void Input::touch_up(int finger_id, Vec2 position) {
    Touch* t = find_touch(finger_id);
    if (!t) return;
    if (t->phase == TouchPhase::Began) {
        pending_ends_.push_back({finger_id, position});
        return;
    }
    t->delta = t->delta + (position - t->position);
    t->position = position;
    t->phase = TouchPhase::Ended;
}

void Input::pad_connection_event(bool connected) {
    if (!connected) {
        release_pad();
        pad_in_use_ = false;
    }
    pad_connected_ = connected;
}

void Input::pad_button_event(PadButton button, bool down) {
    int i = index(button);
    if (down && !pad_held_[i]) pad_pressed_[i] = true;
    if (!down && pad_held_[i]) pad_released_[i] = true;
    pad_held_[i] = down;
    if (down) pad_in_use_ = true;
}

void Input::pad_axis_event(PadAxis axis, float value) {
    bool trigger = axis == PadAxis::LeftTrigger || axis == PadAxis::RightTrigger;
    float v = std::clamp(value, trigger ? 0.f : -1.f, 1.f);
    pad_axes_[static_cast<int>(axis)] = v;
    if (std::fabs(v) >= kPadTakenAt) pad_in_use_ = true;
}

void Input::release_pad() {
    for (int i = 0; i < kPadButtons; ++i)
        if (pad_held_[i]) pad_button_event(static_cast<PadButton>(i), false);
    pad_axes_.fill(0.f);
}

void Input::release_all() {
    release_pad();
    for (int i = 0; i < kKeys; ++i)
        if (held_[i]) key_event(static_cast<Key>(i), false);
    for (int b = 0; b < 3; ++b)
        if (mouse_held_[b]) mouse_button_event(static_cast<MouseButton>(b), false);
    for (Touch& t : touches_) t.phase = TouchPhase::Canceled;
    pending_ends_.clear();
}

void Input::set_pointer_capture(bool on) {
    pointer_capture_ = on;
    if (on) mouse_position_ = screen_size_ * 0.5f;
}

bool Input::any_key_down() const {
    return std::any_of(pressed_.begin(), pressed_.end(), [](bool b) { return b; });
}

float Input::axis(std::string_view name) const {
    auto pair = [this](Key neg, Key neg2, Key pos, Key pos2) {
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
