#include "platform/engine/input.h"

#include <algorithm>

namespace holdout {

void Input::begin_frame() {
    pressed_.fill(false);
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

void Input::feed(const InputEvent& event) {
    if (sink_) sink_->on_input_event(event);
    switch (event.kind) {
        case InputEventKind::Key:
            if (event.code >= 0 && event.code < kKeys) press_key(event.code, event.down);
            break;
        case InputEventKind::MouseMove:
            move_mouse(event.value);
            break;
        case InputEventKind::MouseMotion:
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
        case InputEventKind::ReleaseAll:
            release_everything();
            break;
        case InputEventKind::Count:
            break;
    }
}

void Input::press_key(int i, bool down) {
    if (down && !held_[i]) pressed_[i] = true;
    if (!down && held_[i]) released_[i] = true;
    held_[i] = down;
}

void Input::move_mouse(Vec2 position) {
    mouse_delta_ = mouse_delta_ + (position - mouse_position_);
    mouse_position_ = position;
}

void Input::press_mouse_button(int i, bool down) {
    if (down && !mouse_held_[i]) mouse_pressed_[i] = true;
    if (!down && mouse_held_[i]) mouse_released_[i] = true;
    mouse_held_[i] = down;
}

Touch* Input::find_touch(int finger_id) {
    auto it = std::find_if(touches_.begin(), touches_.end(), [&](const Touch& t) {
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
}

void Input::move_touch(int finger_id, Vec2 position) {
    Touch* t = find_touch(finger_id);
    if (!t) return;
    t->delta = t->delta + (position - t->position);
    t->position = position;
    if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
}

void Input::lift_touch(int finger_id, Vec2 position) {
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

void Input::release_everything() {
    for (int i = 0; i < kKeys; ++i)
        if (held_[i]) press_key(i, false);
    for (int b = 0; b < 3; ++b)
        if (mouse_held_[b]) press_mouse_button(b, false);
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
