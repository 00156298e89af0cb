#include "menus/menu_back_key.h"

#include "platform/engine/input.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/world.h"

namespace holdout {

void MenuBackKey::update() {
    const Input& input = world().input();
    if (input.key_down(Key::Escape) || input.pad_button_down(PadButton::B)) go_back();
}

bool MenuBackKey::go_back() {
    for (const Binding& binding : bindings) {
        SceneObject* panel = binding.panel.get();
        if (!panel || !panel->active_in_hierarchy()) continue;
        SceneObject* back = binding.back_button.get();
        Button* button = back ? back->get_component<Button>() : nullptr;
        // A showing panel whose way back is hidden takes the key and does nothing: the key never
        // reaches a panel that lies below it.
        if (button && back->active_in_hierarchy() && button->interactable) button->press();
        return true;
    }
    return false;
}

}  // namespace holdout
