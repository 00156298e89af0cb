/*
 * Shows one weapon's upgrade view, chosen by the number left in GameManager before the panel is
 * enabled. Going back notifies the tutorial and the banner where they exist, then swaps this panel
 * for the weapon selection.
 */
#include "menus/weapons_upgrade.h"

#include "hud/show_values.h"
#include "level/game_manager.h"
#include "platform/engine/world.h"
#include "progress/object_names.h"
#include "progress/prefs_keys.h"

namespace holdout {

void weapons_upgrade::on_enable() {
    activate_weapon(GameManager::weapon_upgrade_no);
}

void weapons_upgrade::activate_weapon(int num) {
    // A number that names no view shows none.
    for (size_t i = 0; i < guns.size(); ++i) set_active(guns[i], static_cast<int>(i) == num);
    current_weapon = num;
}

// Starts at 1, so view 0 keeps its state until activate_weapon next sets every entry.
void weapons_upgrade::disable_all() {
    for (size_t i = 1; i < guns.size(); ++i) set_active(guns[i], false);
}

void weapons_upgrade::show_total_coins() {
    show_values::refresh_all(world());
}

void weapons_upgrade::back_pressed() {
    // The tutorial moves on only when the stored value is exactly 1 and its tagged object is
    // found; otherwise going back works the same without it.
    if (world().prefs().get_int(keys::kMyCustomLevelFailTutPurchase) == 1)
        if (SceneObject* tutorial = world().find_with_tag(tags::kForcedFailedTut).get())
            tutorial->send_message("SwitchNext", {}, false);
    if (SceneObject* banner = world().find_with_tag(tags::kCustomBanner).get())
        banner->send_message("screen_change", {}, false);
    disable_all();
    object().set_active(false);
    set_active(weapons_selection_panel, true);
    if (SceneObject* camera = world().main_camera()) camera->send_message("Click", {}, false);
}

bool weapons_upgrade::receive_message(std::string_view name, const MessageArg& arg) {
    static const auto table =
        MessageTable<weapons_upgrade>().on("back_pressed", &weapons_upgrade::back_pressed);
    return table.dispatch(*this, name, arg);
}

}  // namespace holdout
