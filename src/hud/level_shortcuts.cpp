#include "hud/level_shortcuts.h"

#include "platform/engine/ui/button.h"
#include "platform/engine/world.h"
#include "platform/shooter/player_controller.h"

namespace holdout {

bool LevelShortcuts::press_if_active(const ObjectRef& button) {
    SceneObject* o = button.get();
    if (!o || !o->active_in_hierarchy()) return false;
    Button* b = o->get_component<Button>();
    if (!b || !b->interactable) return false;
    b->press();
    return true;
}

void LevelShortcuts::update() {
    Input& input = world().input();
    Key last = Key::Count;
    for (const Binding& binding : bindings) {
        if (binding.key == last || !input.key_down(binding.key)) continue;
        if (press_if_active(binding.button)) last = binding.key;
    }
    update_pointer_capture(input);
    if (input.mouse_button(MouseButton::Right))
        if (SceneObject* p = player.get())
            if (auto* controller = p->get_component_in_children<PlayerController>()) {
                Vec2 d = input.mouse_delta();
                controller->add_look({d.x * mouse_degrees_per_pixel, d.y * mouse_degrees_per_pixel});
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

void LevelShortcuts::on_application_pause(bool paused) {
    if (!paused) return;
    world().input().set_pointer_capture(false);
    for (const ObjectRef& button : pause_buttons)
        if (press_if_active(button)) return;
}

void LevelShortcuts::on_disable() { world().input().set_pointer_capture(false); }

}  // namespace holdout
