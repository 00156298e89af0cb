#pragma once
// Touches, mouse and keys of one frame, filled by the window backend or by tests and scenarios.
// Positions are in screen pixels with y measured from the bottom of the screen.

#include <array>
#include <string_view>
#include <vector>

#include "platform/engine/input_event.h"
#include "platform/engine/math.h"

namespace holdout {

enum class Key {
    W,
    A,
    S,
    D,
    Q,
    E,
    R,
    F,
    H,
    C,
    Z,
    X,
    Space,
    Escape,
    Enter,
    Tab,
    LeftShift,
    Left,
    Right,
    Up,
    Down,
    Num1,
    Num2,
    Num3,
    Num4,
    Num5,
    Num6,
    Count
};

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int finger_id = 0;
    TouchPhase phase = TouchPhase::Began;
    Vec2 position;  // pixels, y from the bottom
    Vec2 delta;     // pixels moved since the last frame
};

enum class MouseButton { Left = 0, Right = 1, Middle = 2 };

enum class PadButton {
    A,
    B,
    X,
    Y,
    LeftShoulder,
    RightShoulder,
    Back,
    Start,
    DpadUp,
    DpadDown,
    DpadLeft,
    DpadRight,
    LeftStick,
    RightStick,
    Count
};

enum class PadAxis { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger, Count };

class Input {
  public:
    // Backend side. begin_frame() is called before the events of a new frame are fed in. Each
    // of the calls below is one InputEvent, and all of them pass through feed().
    void begin_frame();
    void feed(const InputEvent& event);
    void key_event(Key key, bool down) { feed({InputEventKind::Key, index(key), down, {}}); }
    void mouse_move(Vec2 position) { feed({InputEventKind::MouseMove, 0, false, position}); }
    // Relative motion, for mouse look while the pointer is captured.
    void mouse_motion(Vec2 relative) { feed({InputEventKind::MouseMotion, 0, false, relative}); }
    void mouse_button_event(MouseButton button, bool down) {
        feed({InputEventKind::MouseButton, static_cast<int>(button), down, {}});
    }
    // Positive turned away from the user.
    void mouse_wheel_event(float notches) { feed({InputEventKind::MouseWheel, 0, false, {notches, 0.f}}); }
    void touch_down(int finger_id, Vec2 position) {
        feed({InputEventKind::TouchDown, finger_id, false, position});
    }
    void touch_move(int finger_id, Vec2 position) {
        feed({InputEventKind::TouchMove, finger_id, false, position});
    }
    void touch_up(int finger_id, Vec2 position) {
        feed({InputEventKind::TouchUp, finger_id, false, position});
    }
    void set_screen_size(Vec2 pixels) { feed({InputEventKind::ScreenSize, 0, false, pixels}); }
    // The player's interface scale (1 = the interface fits the screen as designed).
    void set_interface_scale(float scale) { interface_scale_ = scale; }
    float interface_scale() const { return interface_scale_; }
    // One game controller: sticks -1 … 1 with y positive up, triggers 0 … 1.
    void pad_connection_event(bool connected) {  // a controller came (true) or went (false)
        feed({InputEventKind::PadConnection, 0, connected, {}});
    }
    void pad_button_event(PadButton button, bool down) {
        feed({InputEventKind::PadButton, index(button), down, {}});
    }
    void pad_axis_event(PadAxis axis, float value) {
        feed({InputEventKind::PadAxis, static_cast<int>(axis), false, {value, 0.f}});
    }
    // Focus lost: nothing stays held.
    void release_all() { feed({InputEventKind::ReleaseAll, 0, false, {}}); }
    // Hears every event fed from now on (none: nobody listens); the sink outlives its use here.
    void set_event_sink(InputEventSink* sink) { sink_ = sink; }
    // The game asks the window to capture the mouse: hidden, only its motion counts, and its
    // pointer rests in the middle of the screen (behind the crosshair).
    void set_pointer_capture(bool on);
    bool pointer_capture() const { return pointer_capture_; }

    // Game side.
    bool key(Key k) const { return held_[index(k)]; }
    bool key_down(Key k) const { return pressed_[index(k)]; }
    bool key_up(Key k) const { return released_[index(k)]; }
    bool any_key_down() const;
    Vec2 mouse_position() const { return mouse_position_; }
    Vec2 mouse_delta() const { return mouse_delta_; }
    bool mouse_button(MouseButton b) const { return mouse_held_[static_cast<int>(b)]; }
    bool mouse_button_down(MouseButton b) const { return mouse_pressed_[static_cast<int>(b)]; }
    bool mouse_button_up(MouseButton b) const { return mouse_released_[static_cast<int>(b)]; }
    float mouse_wheel() const { return mouse_wheel_; }  // notches this frame, positive away from the user
    const std::vector<Touch>& touches() const { return touches_; }
    int touch_count() const { return static_cast<int>(touches_.size()); }
    Vec2 screen_size() const { return screen_size_; }
    // "Horizontal" and "Vertical" from W/A/S/D and the arrows, in -1 … 1.
    float axis(std::string_view name) const;
    bool pad_connected() const { return pad_connected_; }
    bool pad_button(PadButton b) const { return pad_held_[index(b)]; }
    bool pad_button_down(PadButton b) const { return pad_pressed_[index(b)]; }
    bool pad_button_up(PadButton b) const { return pad_released_[index(b)]; }
    float pad_axis(PadAxis a) const { return pad_axes_[static_cast<int>(a)]; }  // raw, no dead zone
    // The player plays with the controller: set by a press or a stick pushed well out, cleared by
    // a touch, a mouse button or the controller's removal. On-screen helps follow it.
    bool pad_in_use() const { return pad_in_use_; }

  private:
    static int index(Key k) { return static_cast<int>(k); }
    static int index(PadButton b) { return static_cast<int>(b); }
    Touch* find_touch(int finger_id);
    void press_key(int key, bool down);
    void move_mouse(Vec2 position);
    void press_mouse_button(int button, bool down);
    void put_touch_down(int finger_id, Vec2 position);
    void move_touch(int finger_id, Vec2 position);
    void lift_touch(int finger_id, Vec2 position);
    void release_everything();
    void connect_pad(bool connected);
    void press_pad_button(int button, bool down);
    void move_pad_axis(int axis, float value);
    void release_pad();

    // A touch that ends in the frame it began is reported as began, and as ended in the
    // next frame, so that a quick tap is seen down once.
    struct PendingEnd {
        int finger_id;
        Vec2 position;
    };
    std::vector<PendingEnd> pending_ends_;

    static constexpr int kKeys = static_cast<int>(Key::Count);
    std::array<bool, kKeys> held_{}, pressed_{}, released_{};
    std::array<bool, 3> mouse_held_{}, mouse_pressed_{}, mouse_released_{};
    Vec2 mouse_position_;
    Vec2 mouse_delta_;
    float mouse_wheel_ = 0.f;
    std::vector<Touch> touches_;
    Vec2 screen_size_{1280.f, 720.f};
    float interface_scale_ = 1.f;
    bool pointer_capture_ = false;
    InputEventSink* sink_ = nullptr;

    static constexpr int kPadButtons = static_cast<int>(PadButton::Count);
    static constexpr int kPadAxes = static_cast<int>(PadAxis::Count);
    std::array<bool, kPadButtons> pad_held_{}, pad_pressed_{}, pad_released_{};
    std::array<float, kPadAxes> pad_axes_{};
    bool pad_connected_ = false;
    bool pad_in_use_ = false;
};

}  // namespace holdout
