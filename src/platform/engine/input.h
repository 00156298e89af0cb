#pragma once
// Touches, mouse, keys and a game controller of one frame, filled by the window backend or by
// tests, scenarios and replays. Positions are in screen pixels with y measured from the bottom
// of the screen.

#include <array>
#include <string_view>
#include <vector>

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
    // Backend side. begin_frame() is called before the events of a new frame are fed in.
    void begin_frame();
    void key_event(Key key, bool down);
    void mouse_move(Vec2 position);
    void mouse_motion(Vec2 relative);  // relative motion, for mouse look while the pointer is captured
    void mouse_button_event(MouseButton button, bool down);
    void mouse_wheel_event(float notches);  // positive turned away from the user
    void touch_down(int finger_id, Vec2 position);
    void touch_move(int finger_id, Vec2 position);
    void touch_up(int finger_id, Vec2 position);
    void set_screen_size(Vec2 pixels) { screen_size_ = pixels; }
    // The player's interface scale (1 = the interface fits the screen as designed).
    void set_interface_scale(float scale) { interface_scale_ = scale; }
    float interface_scale() const { return interface_scale_; }
    // One game controller: sticks -1 … 1 with y positive up, triggers 0 … 1. Everything the
    // pad does comes through these three, so that a recording of them replays it.
    void pad_connection_event(bool connected);  // a controller came (true) or went (false)
    void pad_button_event(PadButton button, bool down);
    void pad_axis_event(PadAxis axis, float value);
    void release_all();  // focus lost: nothing stays held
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
    void release_pad();
    Touch* find_touch(int finger_id);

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

    static constexpr int kPadButtons = static_cast<int>(PadButton::Count);
    std::array<bool, kPadButtons> pad_held_{}, pad_pressed_{}, pad_released_{};
    std::array<float, static_cast<int>(PadAxis::Count)> pad_axes_{};
    bool pad_connected_ = false;
    bool pad_in_use_ = false;
};

}  // namespace holdout
