/*
 * Runs the weapon panel around one number, current_weapon, which picks the visible card and is
 * what gets bought or taken into the loadout. Enabling the panel reads the selected weapon from
 * the game data, shows its card and writes the loadout back. Browsing changes only the card; the
 * loadout follows when the player continues or buys. Panels hand over by hiding this object and
 * activating the next.
 */
#include "menus/weapon_selection.h"

#include <spdlog/spdlog.h>

#include "hud/show_values.h"
#include "level/game_manager.h"
#include "menus/guns.h"
#include "platform/engine/world.h"
#include "progress/game_data.h"
#include "progress/object_names.h"
#include "progress/prefs_keys.h"

namespace holdout {

void weapon_selection::awake() {
    ads_obj = world().find_with_tag(tags::kAdsObj);
    // Entry 0 holds no card, so five entries mean weapons 1 to 4.
    total_weapons = static_cast<int>(guns.size()) - 1;
}

void weapon_selection::on_enable() {
    ads_obj = world().find_with_tag(tags::kAdsObj);
    show_total_coins();
    // Must come before set_game_data_values, which copies the current_weapon chosen here.
    activate_weapon();
    set_game_data_values();
}

void weapon_selection::show_card(int weapon, bool shown) {
    // Numbers outside the cards are ignored, so callers may pass current_weapon while it is still
    // 0. The blip list may be shorter than the card list.
    if (weapon < 1 || weapon >= static_cast<int>(guns.size())) return;
    set_active(guns[static_cast<size_t>(weapon)], shown);
    if (weapon < static_cast<int>(guns_activated_blip.size()))
        set_active(guns_activated_blip[static_cast<size_t>(weapon)], shown);
}

void weapon_selection::activate_weapon() {
    // A stored number that names no card shows the nearest one instead.
    int a = selected_weapon(game_data::Instance(world()), total_weapons);
    for (int i = 1; i < static_cast<int>(guns.size()); ++i) show_card(i, i == a);
    current_weapon = a;
}

// Hides the cards but not their blips; activate_weapon, called next in buy_weapon, sets both.
void weapon_selection::disable_all() {
    for (size_t i = 1; i < guns.size(); ++i) set_active(guns[i], false);
}

void weapon_selection::next_weapon_btn_click() {
    show_card(current_weapon, false);
    // Wraps past the last card: with four weapons, 4 goes to 1. prev_weapon_btn_click wraps the
    // other way, 1 to 4.
    current_weapon = current_weapon >= total_weapons ? 1 : current_weapon + 1;
    show_card(current_weapon, true);
    click();
}

void weapon_selection::next_weapon_btn_click(int wep_no) {
    show_card(current_weapon, false);
    // A number without a card falls back to weapon 1 instead of leaving the panel empty.
    current_weapon = wep_no > total_weapons || wep_no < 1 ? 1 : wep_no;
    show_card(current_weapon, true);
    click();
}

void weapon_selection::prev_weapon_btn_click() {
    show_card(current_weapon, false);
    current_weapon = current_weapon <= 1 ? total_weapons : current_weapon - 1;
    show_card(current_weapon, true);
    click();
}

void weapon_selection::show_total_coins() {
    show_values::refresh_all(world());
}

bool weapon_selection::owns(int weapon) const {
    // The card's own component decides when there is one; otherwise the stored unlock flag does.
    // The number must not be negative, which buy_weapon ensures by testing it first.
    if (weapon < static_cast<int>(guns.size()))
        if (const SceneObject* card = guns[static_cast<size_t>(weapon)].get())
            if (const auto* face = card->get_component<holdout::guns>()) return face->owned();
    return world().prefs().get_int(keys::weapons_unlocked(weapon)) != 0;
}

void weapon_selection::buy_weapon(const Text* coins_req) {
    PrefsStore& prefs = world().prefs();
    const int weapon = current_weapon;
    // A weapon already owned is never paid for again, however often its button is reached.
    if (!coins_req || weapon < 1 || owns(weapon) || !purchases_.allow(world().clock(), this)) {
        click();
        return;
    }
    // The price is read from the label's text, so changing that label's wording or format affects
    // the purchase. Text that yields no price ends it with no coins spent.
    std::optional<int> price = read_price(coins_req->text, "weapon " + std::to_string(weapon));
    if (!price) {
        click();
        return;
    }
    if (spend_coins(prefs, *price)) {
        prefs.set_int(keys::weapons_unlocked(weapon), 1);
        // The bought weapon must be selected before activate_weapon runs, because that method
        // takes its number from the game data and not from current_weapon.
        game_data::Instance(world()).set_ist_weapon_no(weapon);
        disable_all();
        activate_weapon();
        show_total_coins();
    } else if (SceneObject* offer = not_enough_coinobj.get()) {
        offer->set_active(true);
        // The offer is told which panel opened it before this one is hidden.
        offer->send_message("set_prev_panel", MessageArg(ObjectRef(&object())), false);
        object().set_active(false);
    }
    click();
}

void weapon_selection::set_game_data_values() {
    game_data& loadout = game_data::Instance(world());
    loadout.set_ist_weapon_no(current_weapon);
    copy_stored_upgrades(loadout, current_weapon, upgrade_limits);
}

void weapon_selection::next_pressed() {
    set_game_data_values();
    object().set_active(false);
    set_active(loading_panel, true);
    if (SceneObject* panel = loading_panel.get()) panel->send_message("start_loading", std::string("1"));
    click();
}

void weapon_selection::back_pressed() {
    object().set_active(false);
    set_active(back_panel, true);
    click();
}

void weapon_selection::upgrade_btn_pressed(int num) {
    // Set before the upgrade panel is activated, since weapons_upgrade::on_enable reads this
    // number to choose its view.
    GameManager::weapon_upgrade_no = num;
    object().set_active(false);
    set_active(upgrade_panel, true);
    click();
}

void weapon_selection::click() {
    if (SceneObject* camera = world().main_camera()) camera->send_message("Click", {}, false);
}

bool weapon_selection::receive_message(std::string_view name, const MessageArg& arg) {
    // Built once and shared by all instances. The cast picks the overload without an argument, as
    // the bare name would be ambiguous.
    static const auto table =
        MessageTable<weapon_selection>()
            .on("next_weapon_btn_click",
                static_cast<void (weapon_selection::*)()>(&weapon_selection::next_weapon_btn_click))
            .on("prev_weapon_btn_click", &weapon_selection::prev_weapon_btn_click)
            .on("next_pressed", &weapon_selection::next_pressed)
            .on("back_pressed", &weapon_selection::back_pressed)
            .on("upgrade_btn_pressed", &weapon_selection::upgrade_btn_pressed);
    return table.dispatch(*this, name, arg);
}

}  // namespace holdout
