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
    if (input.mouse_button(MouseButton::Right))
        if (SceneObject* p = player.get())
            if (auto* controller = p->get_component_in_children<PlayerController>()) {
                Vec2 d = input.mouse_delta();
                controller->add_look({d.x * mouse_degrees_per_pixel, d.y * mouse_degrees_per_pixel});
            }
}

void LevelShortcuts::on_application_pause(bool paused) {
    if (paused) press_if_active(pause_button);
}

}  // namespace holdout
