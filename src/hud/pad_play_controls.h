#pragma once
// The controller's sticks and triggers in play: the left stick walks, the right stick looks,
// the right trigger fires and the left trigger turns the zoom dial. They act through the same
// player calls as the on-screen stick, the look area, the fire button and the dial, and only
// while the play controls show: nothing moves behind the start, pause or result panels.
// The controller's buttons are LevelShortcuts' bindings.

#include "platform/engine/input.h"
#include "platform/engine/math.h"
#include "platform/engine/scene_object.h"
#include "platform/shooter/player_controller.h"

namespace holdout {

// A stick's raw position shaped for play: nothing inside the dead zone, then 0 … 1 from its
// edge to the rim, raised to `exponent` so that small pushes aim finely and large ones turn fast.
Vec2 shape_stick(Vec2 raw, float dead_zone, float exponent);

class PadPlayControls final : public Component {
  public:
    Ref<PlayerController> player;
    ObjectRef play_canvas;  // the sticks and triggers act while it shows
    ObjectRef zoom_dial;    // the left trigger turns it while it shows
    float dead_zone = 0.15f;
    float look_exponent = 2.f;
    Vec2 look_degrees_per_second{180.f, 120.f};  // at full push and the default sensitivity
    // A look stick held at its rim turns faster the longer it is held, up to this many times.
    float rim_boost = 1.75f;
    float rim_boost_seconds = 0.5f;  // from no boost to the full boost
    float fire_pull = 0.5f;          // the right trigger fires from here …
    float fire_let_go = 0.3f;        // … until it is let back to here

    void update() override;
    void on_disable() override;

  private:
    bool playing() const;
    void let_go();
    void walk(PlayerController& p, const Input& input);
    void look(PlayerController& p, const Input& input, float dt);
    void fire(PlayerController& p, const Input& input);
    void zoom(const Input& input);

    bool walking_ = false;
    bool firing_ = false;
    float rim_held_ = 0.f;      // seconds the look stick has been at its rim
    float trigger_zoom_ = 0.f;  // the left trigger's value the dial was last set from
};

}  // namespace holdout
