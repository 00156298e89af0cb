/*
 * Keeps the level's item counts in step in three places: the stored preferences, the members here
 * and the HUD. awake seeds missing keys, start reads the counts and finds the HUD and the player,
 * and each use lowers the member, writes it to the store and refreshes the HUD. Meanwhile update
 * waits for the player to have started, then deals with a bought armour plate once.
 */
#include "level/store_item_controller.h"

#include <spdlog/spdlog.h>

#include "platform/engine/world.h"
#include "platform/shooter/player_controller.h"
#include "progress/object_names.h"
#include "progress/prefs_keys.h"
#include "progress/store_purchase.h"
#include "progress/stored_counts.h"

namespace holdout {

namespace {

// Where the jet appears, from the centre of the strike: world units.
constexpr Vec3 kJetOffset{-10.f, -2.f, 0.f};

// Writes only when the key is absent, so a stored count of 0 is not topped up again in the next
// level.
void ensure_int(PrefsStore& prefs, std::string_view key, int value) {
    if (!prefs.has_key(key)) prefs.set_int(key, value);
}

}  // namespace

void store_item_controller::awake() {
    set_player_prefs();
}

void store_item_controller::start() {
    calculate_variable_values();
    if (SceneObject* hud = world().find_with_tag(tags::kInGameGui).get())
        gui_script = hud->get_component<MissionHooks>();
    // Repeated because the refresh inside calculate_variable_values ran before the HUD was looked
    // up.
    set_gui_values();
    // When no object has the tag, a player already set on the component is kept.
    if (ObjectRef found = world().find_with_tag(tags::kPlayer)) player = found;
}

void store_item_controller::update() {
    if (!armour_checked_) fit_bought_armour();
}

// Armour bought in a store lasts one mission: this one. The plate adds hit points above the
// player's start, which the HUD shows as armour, and is used up as the mission begins.
void store_item_controller::fit_bought_armour() {
    SceneObject* target = player.get();
    PlayerController* body = target ? target->get_component<PlayerController>() : nullptr;
    // Tried again each frame until the player has started, because the plate's size is a share of
    // its starting hit points.
    if (!body || !body->has_started()) return;
    // Set before the purchase is checked, so a mission without a plate stops looking too.
    armour_checked_ = true;
    PrefsStore& prefs = world().prefs();
    if (!armour_waiting(prefs)) return;
    body->heal(body->starting_hit_points() * kArmourPlateShare);
    use_up_armour(prefs);
    spdlog::info("armour plate fitted: {:g} hit points", body->hit_points());
}

void store_item_controller::set_player_prefs() {
    PrefsStore& prefs = world().prefs();
    ensure_int(prefs, keys::kAirStrikeCount, 1);
    ensure_int(prefs, keys::kMedicPackCount, 1);
    ensure_int(prefs, keys::kShieldCount, 0);
}

// Also answers a message, so counts changed in the preferences during the level can be read in
// again.
void store_item_controller::calculate_variable_values() {
    PrefsStore& prefs = world().prefs();
    air_strike_count = read_count(prefs, counts::kAirStrikes);
    medic_pack_count = read_count(prefs, counts::kMedicPacks);
    shield_count = read_count(prefs, counts::kShields);
    set_gui_values();
}

void store_item_controller::set_gui_values() {
    if (MissionHooks* gui = gui_script.get())
        gui->set_items_gui_values(air_strike_count, medic_pack_count, shield_count);
}

Vec3 store_item_controller::strike_centre() const {
    if (SceneObject* target = world().find_with_tag(tags::kPlayer).get()) return target->position();
    if (SceneObject* camera = world().main_camera()) return camera->position();
    return {};
}

void store_item_controller::bombard_enemies() {
    if (air_strike_count <= 0) return;
    Vec3 centre = strike_centre();
    if (jet) {
        // With the centre at (50, 0, 20) the jet appears at (40, -2, 20), then turns to face the
        // centre.
        SceneObject& plane = world().instantiate(jet, centre + kJetOffset);
        plane.look_at(centre);
    } else {
        spdlog::warn("store_item_controller: jet is not set, the strike has no plane");
    }
    consume_air_strike();
}

void store_item_controller::consume_air_strike() {
    // Tested here as well because this method is public: a call that does not come through
    // bombard_enemies cannot take the count below zero.
    if (air_strike_count > 0) {
        --air_strike_count;
        world().prefs().set_int(keys::kAirStrikeCount, air_strike_count);
    }
    set_gui_values();
}

void store_item_controller::use_medic_kit() {
    SceneObject* target = player.get();
    // Without a player the kit is kept, since nobody would receive it.
    if (!target || medic_pack_count <= 0) return;
    target->send_message("use_medic_kit");
    --medic_pack_count;
    world().prefs().set_int(keys::kMedicPackCount, medic_pack_count);
    set_gui_values();
}

bool store_item_controller::receive_message(std::string_view name, const MessageArg& arg) {
    static const auto table =
        MessageTable<store_item_controller>()
            .on("calculate_variable_values", &store_item_controller::calculate_variable_values)
            .on("bombard_enemies", &store_item_controller::bombard_enemies);
    return table.dispatch(*this, name, arg);
}

}  // namespace holdout
