/*
 * Adds an armour offer and a more-games button to the shared immediate-mode store. The two draw
 * methods both paint a button and react to its press in the same call. A press on the armour offer
 * leads to buy_armour_pack(), which settles the purchase against the stored preferences and then
 * refreshes the counts.
 */
#include "menus/store.h"
#include "audio_language/translated_text.h"

#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include "platform/engine/ui/immediate_gui.h"
#include "platform/engine/world.h"
#include "progress/prefs_defaults.h"
#include "progress/prefs_keys.h"

namespace holdout {

void store::start() {
    armour_type_euiped = world().prefs().get_int(keys::kArmourSelected, -1);
    immediate_store::start();
}

void store::set_player_prefs() {
    PrefsStore& prefs = world().prefs();
    ensure_int(prefs, keys::kTotalCoins, 0);
    ensure_int(prefs, keys::kAirStrikeCount, 4);
    ensure_int(prefs, keys::kMedicPackCount, 2);
    // -1 is also what start() falls back to when this key is missing.
    ensure_int(prefs, keys::kArmourSelected, -1);
    ensure_int(prefs, keys::kArmourEquipped, 0);
    ensure_int(prefs, keys::kRateUsPressed, 0);
}

// A plate already waiting for the next mission is not sold again: it would add nothing.
void store::buy_armour_pack(int armour_no, int current_price) {
    const Purchase result = buy_armour(world().prefs(), armour_no, current_price);
    if (result != Purchase::bought) {
        // Only a lack of coins raises the prompt; any other refusal lowers it.
        show_not_enough_propmt = result == Purchase::short_of_coins;
        return;
    }
    armour_type_euiped = armour_no;
    get_count_of_items();
}

// Replaces the totals held in memory only; the stored counts are not written.
void store::set_count_ingame(int medic_kit_value, int air_strike_value) {
    total_medi_pack = medic_kit_value;
    total_air_strike_pack = air_strike_value;
}

void store::draw_more_offers(ImmediateGui& gui) {
    const bool waiting = armour_waiting(world().prefs());
    const std::string caption = waiting ? translated(world(), "ARMOUR FITTED")
                                        : translated_format(world(), "ARMOUR for {}", armour_price);
    // The order matters: gui.button() comes first so that the button is drawn even while a plate
    // waits, and the guard is asked only about a real press that may buy.
    if (gui.button(armour_btnR, caption) && !waiting && armour_guard_.allow(world().clock(), this))
        buy_armour_pack(0, armour_price);
}

void store::draw_more_prompt_buttons(ImmediateGui& gui) {
    if (!gui.button(generic_more_game_btnR, translated(world(), "MORE GAMES"))) return;
    // Opening links belongs to the menu's link service; the older store only names it.
    spdlog::info("store: more games at {}", more_games_link.empty() ? "(no link)" : more_games_link);
}

}  // namespace holdout
