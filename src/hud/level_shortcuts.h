#pragma once
// Keyboard, controller and window events of the level: keys and controller buttons press the
// on-screen buttons they stand for, so they follow the same rules (a hidden button does
// nothing), and losing the focus or the controller pauses.
// The number keys draw the weapon of their slot and the mouse wheel turns the zoom dial, each
// while its on-screen control shows.

#include <vector>

#include "platform/engine/input.h"
#include "platform/engine/scene_object.h"
#include "platform/shooter/weapon_manager.h"

namespace holdout {

class game_starter;

class LevelShortcuts final : public Component {
  public:
    struct Binding {
        Key key;
        ObjectRef button;
    };
    std::vector<Binding> bindings;  // the first active button of a key is pressed
    struct PadBinding {
        PadButton pad;
        ObjectRef button;
    };
    std::vector<PadBinding> pad_bindings;  // the same, for the controller's buttons
    std::vector<ObjectRef> pause_buttons;  // the first active one is pressed when the window loses the focus
    ObjectRef player;                      // the right mouse button drags its view
    ObjectRef play_canvas;                 // the mouse may be captured only while this shows
    float mouse_degrees_per_pixel = 0.15f;
    ObjectRef weapon_button;       // the number keys act while it shows, as it would
    Ref<WeaponManager> weapons;    // keys 1 … 6 draw the owned weapon at that position
    Ref<game_starter> starter;     // hears of each switch, as from the weapon button
    ObjectRef zoom_dial;           // the wheel turns it while it shows
    float wheel_zoom_step = 10.f;  // dial units (0 … 100) per notch of the wheel

    void update() override;
    void start() override;
    void on_application_pause(bool paused) override;
    void on_disable() override;

  private:
    static bool press_if_active(const ObjectRef& button);
    static bool usable(const ObjectRef& control);
    void update_pointer_capture(Input& input);
    void select_weapon_by_number(const Input& input);
    void turn_zoom_dial(const Input& input);
    void pause_when_controller_leaves(const Input& input);

    bool pad_was_connected_ = false;
};

}  // namespace holdout
