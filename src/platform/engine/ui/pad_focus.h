#pragma once
// The controller's way through the menus. A ring marks one of the buttons and sliders that a
// tap could reach now (those of the top panel: a panel over others takes their taps); the
// D-pad or the left stick moves it to the nearest one in that direction, A taps the one marked
// (down on the press, up and click on the release, as a finger), and left and right move a
// marked slider. The ring shows only while the controller is in use. Each canvas's PadRole says
// whether its buttons take the ring, are play controls (while one takes taps the ring marks
// nothing), or are passed by.

#include <optional>
#include <vector>

#include "platform/engine/math.h"
#include "platform/engine/object_ref.h"
#include "platform/engine/scene_object.h"

namespace holdout {

class Input;

enum class PadDirection { Up, Down, Left, Right };

class PadFocus final : public Component {
  public:
    static constexpr int kPointerId = -100;  // the controller's tap, beside fingers and the mouse

    ObjectRef ring;              // laid over the marked control; hidden while none is
    float ring_margin = 8.f;     // reference pixels around the control
    float repeat_delay = 0.45f;  // real seconds a direction is held before it repeats
    float repeat_period = 0.12f;
    float slider_steps = 20.f;  // presses from one end of a slider to the other

    void update() override;
    void late_update() override;
    void on_disable() override;

    SceneObject* focused() const { return focused_.get(); }

    struct Target {
        SceneObject* object;
        Rect rect;
    };
    // The menu buttons and sliders a tap could reach now, in reading order: top to bottom, then
    // left to right; none while a play control takes taps.
    static std::vector<Target> reachable(const World& world);
    // The target nearest `from` in `direction`, or none when nothing lies that way.
    static std::optional<size_t> nearest(const std::vector<Target>& targets, Vec2 from,
                                         PadDirection direction);

  private:
    void steer(const Input& input);
    std::optional<PadDirection> direction_pressed();
    std::optional<PadDirection> held_direction() const;
    bool still_reachable();
    void pick_first();
    void move(PadDirection direction);
    bool step_slider(PadDirection direction);
    void tap();
    void end_tap();
    void show_ring();

    ObjectRef focused_;
    ObjectRef tapped_;  // the control A went down on, until A comes up
    Vec2 tap_point_;    // where that tap is, in canvas space
    bool tapping_ = false;
    std::optional<PadDirection> held_;
    double next_repeat_ = 0.0;
    double next_search_ = 0.0;
    double next_check_ = 0.0;
};

}  // namespace holdout
