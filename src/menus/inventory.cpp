/*
 * Sells a stat's levels one step at a time. Waking builds the prefs key and seeds its starting
 * level, and that key must exist before the other methods read the store. Enabling redraws the row
 * from the stored level, and fill_bar leaves the level on sale in next_invent_no. A press charges
 * the price the label shows, stores that level and redraws, so the store stays the source for the
 * row.
 */
#include "menus/inventory.h"
#include "audio_language/translated_text.h"

#include <spdlog/spdlog.h>

#include "hud/show_values.h"
#include "platform/engine/world.h"
#include "progress/loadout_levels.h"
#include "progress/prefs_defaults.h"

namespace holdout {

namespace {
// Level 3 fills 3 * 0.2 = 0.6 of the bar, and level 5 would fill it.
constexpr float kBarPerLevel = 0.2f;
constexpr const char* kUpgraded = "UPGRADED";
}  // namespace

void inventory::awake() {
    // Weapon 1 with "damage" gives the key "weapon_1_damage". Changing this format loses touch
    // with levels already stored.
    weapon_name = "weapon_" + std::to_string(weapon_number) + "_" + inventory_name;
    set_player_prefs();
}

void inventory::on_enable() {
    fill_bar();
}

void inventory::set_player_prefs() {
    ensure_int(world().prefs(), weapon_name, initial_value);
}

int inventory::stored_level() const {
    return stored_upgrade_level(world().prefs(), weapon_name, final_value);
}

void inventory::fill_bar() {
    int v = stored_level();
    if (Image* bar = bar_image.get()) bar->fill_amount = static_cast<float>(v) * kBarPerLevel;
    Text* price = upgrade_price_text.get();
    // Entry k prices level k, so a final_value of 3 needs four entries. At level 1 this shows
    // entry 2 and puts level 2 on sale.
    if (v < final_value && v + 1 < static_cast<int>(upgrade_prices.size())) {
        if (price) price->text = std::to_string(upgrade_prices[static_cast<size_t>(v + 1)]);
        set_active(upgrade_btn, true);
        next_invent_no = v + 1;
        return;
    }
    if (v < final_value) spdlog::warn("{}: no price for level {}; it cannot be bought", weapon_name, v + 1);
    set_active(upgrade_btn, false);
    if (price) price->text = translated(world(), kUpgraded);
    // Equal to the stored level, so upgrade_pressed turns the press away.
    next_invent_no = v;
}

void inventory::upgrade_pressed() {
    PrefsStore& prefs = world().prefs();
    if (!purchases_.allow(world().clock(), this)) return;
    // The top level is never bought again, whatever the label shows.
    if (next_invent_no <= stored_level()) return;
    Text* label = upgrade_price_text.get();
    // A missing label is read as empty text; without a price the press ends before coins are
    // touched.
    std::optional<int> price =
        read_price(label ? std::string_view(label->text) : std::string_view(), weapon_name);
    if (!price) return;
    if (spend_coins(prefs, *price)) {
        // Stored before fill_bar, which reads the level back to draw the bar and the next price.
        prefs.set_int(weapon_name, next_invent_no);
        fill_bar();
        show_total_coins();
    } else {
        set_active(not_enough_coinobj, true);
    }
    if (SceneObject* camera = world().main_camera()) camera->send_message("Click", {}, false);
}

void inventory::show_total_coins() {
    show_values::refresh_all(world());
}

bool inventory::receive_message(std::string_view name, const MessageArg& arg) {
    static const auto table = MessageTable<inventory>().on("upgrade_pressed", &inventory::upgrade_pressed);
    return table.dispatch(*this, name, arg);
}

}  // namespace holdout
