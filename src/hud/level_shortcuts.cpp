/*
 * Turns keys, pad buttons, the wheel and mouse movement into presses of on-screen buttons and
 * calls on the weapon, zoom and view objects. Each update first pauses if the pad has gone, then
 * handles presses, weapon slots and zoom, and last settles pointer capture and view turning.
 * Presses, weapon keys and zoom share one check that their on-screen control is active and
 * interactable.
 */
#include "hud/level_shortcuts.h"

#include <array>
#include <optional>

#include "level/game_starter.h"
#include "level/radial_slider_zoom.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/world.h"
#include "platform/shooter/player_controller.h"

namespace holdout {

namespace {

// The position in this array is the slot passed to the weapon manager: Num1 selects slot 0, Num6
// slot 5.
constexpr std::array kWeaponSlotKeys{Key::Num1, Key::Num2, Key::Num3, Key::Num4, Key::Num5, Key::Num6};

}  // namespace

bool LevelShortcuts::usable(const ObjectRef& control) {
    SceneObject* o = control.get();
    if (!o || !o->active_in_hierarchy()) return false;
    Button* b = o->get_component<Button>();
    // A control without a Button counts as usable while it is active; press_if_active() still
    // refuses it, having nothing to press.
    return !b || b->interactable;
}

bool LevelShortcuts::press_if_active(const ObjectRef& button) {
    if (!usable(button)) return false;
    Button* b = button->get_component<Button>();
    if (!b) return false;
    b->press();
    return true;
}

void LevelShortcuts::select_weapon_by_number(const Input& input) {
    WeaponManager* manager = weapons.get();
    if (!manager || !usable(weapon_button)) return;
    for (size_t slot = 0; slot < kWeaponSlotKeys.size(); ++slot) {
        if (!input.key_down(kWeaponSlotKeys[slot])) continue;
        int before = manager->current_index();
        // A refused choice, or one that leaves the current weapon in place, must not announce a
        // switch.
        if (!manager->select_and_keep(static_cast<int>(slot)) || manager->current_index() == before) continue;
        if (game_starter* s = starter.get()) s->WeaponSitched();
    }
}

void LevelShortcuts::turn_zoom_dial(const Input& input) {
    float notches = input.mouse_wheel();
    if (notches == 0.f || !usable(zoom_dial)) return;
    if (auto* dial = zoom_dial->get_component<radial_slider_zoom>()) dial->turn_by(notches * wheel_zoom_step);
}

// Presses the first active button bound to each trigger that went down this frame.
template <typename Bindings, typename Trigger, typename IsDown>
void press_first_active(const Bindings& bindings, Trigger Bindings::value_type::*trigger, IsDown is_down,
                        bool (*press)(const ObjectRef&)) {
    // Holds the trigger that last pressed something, so a button revealed by that press is not
    // pressed too by the same trigger in the same frame. Only one trigger is held, so bindings
    // that share one belong next to each other.
    std::optional<Trigger> last;
    for (const auto& binding : bindings) {
        Trigger t = binding.*trigger;
        if (t == last || !is_down(t)) continue;
        if (press(binding.button)) last = t;
    }
}

void LevelShortcuts::start() {
    pad_was_connected_ = world().input().pad_connected();
}

void LevelShortcuts::update() {
    Input& input = world().input();
    pause_when_controller_leaves(input);
    press_first_active(
        bindings, &Binding::key, [&](Key k) { return input.key_down(k); }, &press_if_active);
    press_first_active(
        pad_bindings, &PadBinding::pad, [&](PadButton b) { return input.pad_button_down(b); },
        &press_if_active);
    select_weapon_by_number(input);
    turn_zoom_dial(input);
    // Comes after the presses, so a pause pressed this frame frees the mouse at once if it hides
    // the play canvas.
    update_pointer_capture(input);
    if (input.mouse_button(MouseButton::Right))
        if (SceneObject* p = player.get())
            if (auto* controller = p->get_component_in_children<PlayerController>()) {
                Vec2 d = input.mouse_delta();
                controller->turn_view({d.x * mouse_degrees_per_pixel, d.y * mouse_degrees_per_pixel});
            }
}

void LevelShortcuts::update_pointer_capture(Input& input) {
    SceneObject* canvas = play_canvas.get();
    bool playing = canvas && canvas->active_in_hierarchy();
    // Tab captures the mouse for play at a desk; a pause or the end of the mission lets it go.
    if (input.key_down(Key::Tab) && playing) input.set_pointer_capture(!input.pointer_capture());
    if (input.pointer_capture() && !playing) input.set_pointer_capture(false);
    if (SceneObject* p = player.get())
        if (auto* controller = p->get_component_in_children<PlayerController>())
            controller->pointer_captured = input.pointer_capture();
}

// A controller pulled out mid-mission leaves the player without hands: the game pauses, as
// when the window loses the focus.
void LevelShortcuts::pause_when_controller_leaves(const Input& input) {
    bool connected = input.pad_connected();
    // Only the change from connected to disconnected pauses, so playing without a pad from the
    // start does not.
    if (pad_was_connected_ && !connected) on_application_pause(true);
    pad_was_connected_ = connected;
}

void LevelShortcuts::on_application_pause(bool paused) {
    if (!paused) return;
    // Released before the loop, which returns at the first button it can press. If none is usable,
    // freeing the pointer is all that happens.
    world().input().set_pointer_capture(false);
    for (const ObjectRef& button : pause_buttons)
        if (press_if_active(button)) return;
}

void LevelShortcuts::on_disable() {
    // Updates stop while this is disabled, so the pointer has to be let go here.
    world().input().set_pointer_capture(false);
}

}  // namespace holdout
