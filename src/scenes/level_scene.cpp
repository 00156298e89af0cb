// The level scene "1": the compound, the player, the wave system and the mission's interface.

#include <algorithm>
#include <memory>

#include "hud/in_game_gui.h"
#include "level/enemy_wave_system.h"
#include "level/game_manager.h"
#include "level/game_starter.h"
#include "level/interactive_sound_player.h"
#include "level/make_cross_hair_red.h"
#include "level/store_item_controller.h"
#include "platform/engine/mesh.h"
#include "platform/engine/world.h"
#include "platform/shooter/air_strike_jet.h"
#include "platform/shooter/nav_grid.h"
#include "platform/shooter/player_controller.h"
#include "platform/shooter/player_rig.h"
#include "platform/shooter/soldier.h"
#include "platform/shooter/weapon_models.h"
#include "progress/control_settings.h"
#include "progress/game_data.h"
#include "progress/loadout_levels.h"
#include "progress/object_names.h"
#include "progress/prefs_keys.h"
#include "scenes/ads_object.h"
#include "scenes/game_scenes.h"
#include "scenes/language_choice.h"
#include "scenes/level_hud.h"
#include "scenes/level_voice.h"
#include "scenes/level_world.h"
#include "scenes/scene_audio.h"

namespace holdout {

namespace {

void set_up_view(SceneObject& player) {
    SceneObject* eye = player.child(names::kEye);
    if (!eye) return;
    add_interface_sounds(*eye);
    if (auto* camera = eye->get_component<Camera>()) {
        // A warm haze at the horizon under a deep blue sky: the far compound fades into it.
        camera->clear_color = Color::rgba(214, 206, 186);
        camera->fog_color = Color::rgba(214, 206, 186);
        camera->fog_start = 45.f;
        camera->fog_end = 170.f;
        camera->draw_sky = true;
        camera->zenith_color = Color::rgba(70, 124, 196);
    }
}

// The weapons go under one holder, so that the start panel and the result can hide them
// together while the player's body and eye stay in place. They are built there rather than
// moved there: taking each one out of the eye's children one by one is slow for a long arsenal.
SceneObject& gather_weapons(Scene& scene, SceneObject& player, const std::vector<WeaponStats>& arsenal) {
    SceneObject* eye = player.child(names::kEye);
    SceneObject& holder = scene.create_object("weapons", eye ? eye : &player);
    // Held a little smaller than modelled, so that the gun leaves the lower right controls clear.
    holder.set_local_scale({0.8f, 0.8f, 0.8f});
    holder.set_local_position({0.06f, -0.04f, 0.f});
    if (auto* manager = player.get_component<WeaponManager>())
        manager->weapons = build_weapon_models(scene, holder, arsenal);
    return holder;
}

// The level's weapon order: guns first, in the order of the data, knives last. The weapon
// button walks this order, so from a gun the next weapon owned is a gun whenever one is owned.
std::vector<WeaponConfig> weapon_order(const GameConfig& config) {
    std::vector<WeaponConfig> order = config.weapons;
    std::stable_partition(order.begin(), order.end(), [](const WeaponConfig& w) { return !w.stats.knife; });
    return order;
}

std::vector<WeaponStats> arsenal(const std::vector<WeaponConfig>& order) {
    std::vector<WeaponStats> stats;
    for (const WeaponConfig& w : order) stats.push_back(w.stats);
    return stats;
}

// A soldier as the mission being played fields him.
EnemyTemplate for_mission(EnemyTemplate soldier, const LevelConfig& mission) {
    soldier.accuracy = std::min(1.f, soldier.accuracy * mission.soldier_accuracy);
    soldier.damage *= mission.soldier_damage;
    soldier.reaction_time *= mission.soldier_reaction;
    return soldier;
}

void fill_wave_tables(EnemyWaveSystem& waves, const GameConfig& config) {
    waves.MyLevels.assign(1, LEVELS{});
    waves.MinDistEnemiesFromPlayer.assign(1, 0.f);
    waves.MaxDistEnemiesFromPlayer.assign(1, 0.f);
    waves.EnemiesInThisLevel.assign(1, 0);
    for (int n = 1; n <= config.last_level(); ++n) {
        const LevelConfig& level = config.levels[n];
        LEVELS entry;
        for (int size : level.waves) entry.NumOfWaves.push_back({size});
        waves.MyLevels.push_back(entry);
        waves.MinDistEnemiesFromPlayer.push_back(level.min_distance);
        waves.MaxDistEnemiesFromPlayer.push_back(level.max_distance);
        waves.EnemiesInThisLevel.push_back(level.enemies_in_level);
    }
    const LevelConfig& mission = config.level(GameManager::level_no);
    for (const EnemyConfig& enemy : config.enemies)
        if (enemy.from_level <= GameManager::level_no)
            waves.EnemyToSpawn.push_back(soldier_template(for_mission(enemy.stats, mission)));
}

// Entry n is the gift weapon of mission n; entry 0 is the level's own first weapon.
std::vector<Ref<Weapon>> weapons_by_gift(const std::vector<WeaponConfig>& order, int last_level,
                                         const WeaponManager& manager) {
    std::vector<Ref<Weapon>> available(static_cast<size_t>(last_level + 1));
    for (size_t i = 0; i < order.size() && i < manager.weapons.size(); ++i) {
        Weapon* weapon = manager.weapons[i].get();
        if (!weapon) continue;
        weapon->owned = order[i].owned;
        int mission = order[i].gift_mission;
        if (mission > 0 && mission <= last_level) available[mission] = manager.weapons[i];
        if (order[i].owned && !available[0]) available[0] = manager.weapons[i];
    }
    return available;
}

// Owned in this play: the level's own weapons and those whose gift has been granted.
bool owned_in_play(const PrefsStore& prefs, const WeaponConfig& config, const Weapon& weapon) {
    return weapon.owned || (config.gift_mission > 0 && prefs.has_key(keys::gift_weapon(config.gift_mission)));
}

// The play that teaches the weapon switch lends, for that mission only, the first gun after the
// weapon drawn first, unless a gun owned comes there already: the switch it asks for then lands
// on a gun, not on the knife while soldiers close in. Nothing is stored; the gift stays a gift.
void lend_a_gun_for_the_switch_tutorial(const PrefsStore& prefs, const std::vector<WeaponConfig>& order,
                                        const WeaponManager& manager) {
    if (!prefs.has_key(keys::kTutFirstLevel) || prefs.has_key(keys::kTutSecondLevel)) return;
    const int n = static_cast<int>(std::min(order.size(), manager.weapons.size()));
    auto owned = [&](int i) {
        const Weapon* w = manager.weapons[static_cast<size_t>(i)].get();
        return w && owned_in_play(prefs, order[static_cast<size_t>(i)], *w);
    };
    int drawn = prefs.get_int(keys::kMyWeapon, 0);
    if (drawn < 0 || drawn >= n || !owned(drawn)) drawn = 0;
    while (drawn < n && !owned(drawn)) ++drawn;
    for (int step = 1; step < n; ++step) {
        const int i = (drawn + step) % n;
        Weapon* weapon = manager.weapons[static_cast<size_t>(i)].get();
        if (!weapon) continue;
        if (owned(i)) return;
        if (!weapon->is_knife()) {
            weapon->owned = true;
            return;
        }
    }
}

// The armory's weapons by their number; entry 0 holds none.
std::vector<Ref<Weapon>> weapons_by_number(const std::vector<WeaponConfig>& order,
                                           const WeaponManager& manager) {
    int highest = 0;
    for (const WeaponConfig& w : order) highest = std::max(highest, w.number);
    std::vector<Ref<Weapon>> numbered(static_cast<size_t>(highest) + 1);
    for (size_t i = 0; i < order.size() && i < manager.weapons.size(); ++i)
        numbered[static_cast<size_t>(order[i].number)] = manager.weapons[i];
    return numbered;
}

UpgradeLimits upgrade_limits(const ArmoryConfig& armory) {
    auto highest = [](const std::vector<int>& prices) { return static_cast<int>(prices.size()) - 1; };
    return {highest(armory.clip_size_prices), highest(armory.damage_prices), highest(armory.zoom_prices)};
}

// The selected weapon comes up first, with its stored upgrades: they are read from the store at
// every level start, so that they hold whether or not the armory was opened in this run.
void apply_loadout(World& world, const std::vector<WeaponConfig>& order, const ArmoryConfig& armory,
                   WeaponManager& manager) {
    game_data& loadout = game_data::Instance(world);
    int selected = selected_weapon(loadout, static_cast<int>(order.size()));
    copy_stored_upgrades(loadout, selected, upgrade_limits(armory));
    for (size_t i = 0; i < order.size() && i < manager.weapons.size(); ++i) {
        if (order[i].number != selected) continue;
        if (Weapon* weapon = manager.weapons[i].get())
            weapon->apply_upgrades(loadout.ist_clip_size, loadout.ist_damage, loadout.zoom);
        manager.first_choice = static_cast<int>(i);
    }
}

}  // namespace

void build_level_scene(Scene& scene, const GameConfig& config) {
    World& world = scene.world();
    add_language_manager(scene);  // before the labels it translates
    build_audio_switches(scene);
    build_ads_object(scene, config);  // kept from the boot scene; made here when a run starts here
    SceneObject& music = build_level_music(scene);
    LevelWorld level = build_level_world(scene, config);
    auto nav = std::make_shared<NavGrid>();
    nav->build(world, level.bounds_min, level.bounds_max, 1.f);
    world.set_service(nav);

    // The wave system comes first: enemies look it up the moment the starter spawns them.
    SceneObject& wave_object = scene.create_object("wavesystem");
    wave_object.set_tag(std::string(tags::kWaveSystem));
    EnemyWaveSystem& waves = wave_object.add_component<EnemyWaveSystem>();
    fill_wave_tables(waves, config);
    waves.FirstLevelPos = level.first_level_enemy_pos;

    SceneObject& items_object = scene.create_object("store_items");
    items_object.set_tag(std::string(tags::kStoreItemController));
    store_item_controller& items = items_object.add_component<store_item_controller>();
    items.jet = air_strike_jet_template();

    const std::vector<WeaponConfig> weapons_in_order = weapon_order(config);
    SceneObject& player = build_player(scene, {});
    set_up_view(player);
    SceneObject& weapons = gather_weapons(scene, player, arsenal(weapons_in_order));
    auto& controller = *player.get_component<PlayerController>();
    controller.walk_speed = ControlSettings::load(world.prefs()).walk_speed();
    controller.keyboard_switches_weapons = false;  // Q presses the weapon button, tutorial and all
    MakeCrossHairRed& aim = player.add_component<MakeCrossHairRed>();
    aim.layerMask = layer_bit(layers::kEnemy) | layer_bit(layers::kObstacle) | layer_bit(layers::kGround);
    waves.Player = ObjectRef(&player);

    SceneObject& mission = scene.create_object("mission");
    mission.set_tag(std::string(tags::kInGameGui));
    GameManager& manager = mission.add_component<GameManager>();
    InGameGUI& gui = mission.add_component<InGameGUI>();
    manager.WaveSystem = Ref<EnemyWaveSystem>(&waves);
    manager.mission_hooks = &gui;
    manager.mission_time_limit = config.mission_time_limit;
    controller.death_listener = &manager;
    gui.WaveSystem = Ref<EnemyWaveSystem>(&waves);
    gui.Weapons = ObjectRef(&weapons);
    waves.GameManagerScript = Ref<GameManager>(&manager);

    SceneObject& starter_object = scene.create_object("game_starter");
    game_starter& starter = starter_object.add_component<game_starter>();
    starter.SpawningPoints = level.spawn_points;
    starter.WaveSystem = Ref<EnemyWaveSystem>(&waves);
    starter.Player = ObjectRef(&player);
    starter.FirstLevelPos = level.first_level_pos;
    starter.FpsPlayer = ObjectRef(&weapons);
    WeaponManager& weapon_manager = *player.get_component<WeaponManager>();
    starter.WeaponsAvailable = weapons_by_gift(weapons_in_order, config.last_level(), weapon_manager);
    starter.WeaponsBought = weapons_by_number(weapons_in_order, weapon_manager);
    apply_loadout(world, weapons_in_order, config.armory, weapon_manager);
    lend_a_gun_for_the_switch_tutorial(world.prefs(), weapons_in_order, weapon_manager);
    waves.StarterScript = Ref<game_starter>(&starter);
    gui.StarterScript = Ref<game_starter>(&starter);

    interactive_sound_player& voice = build_level_voice(scene);
    HudTargets targets{&gui, &starter, &controller, player.get_component<WeaponManager>(), &voice};
    build_level_hud(scene, config, targets, ObjectRef(&player));
    connect_level_music(scene, music, scene.find(names::kStartButton), gui.level_success_panel.get(),
                        gui.level_fail_panel.get());
}

}  // namespace holdout
