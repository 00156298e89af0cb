/*
 * Takes a mission from loading to play. awake shows the start panel and hides the game canvas;
 * on_enable places the player, spawns the first enemies and stops the clock, so the scene waits
 * behind the panel. start_the_game then runs the clock, lets the enemies attack and picks normal
 * play or a tutorial. Two stored keys steer this: kTutFirstLevel chooses the start place and the
 * first tutorial, kTutSecondLevel the second one, which WeaponSitched ends. During the first
 * tutorial update watches the soldier kept in EnemySpawned.
 */
#include "level/game_starter.h"

#include <spdlog/spdlog.h>

#include "ads/ad_requests.h"
#include "level/enemy_wave_system.h"
#include "level/game_manager.h"
#include "platform/engine/world.h"
#include "platform/shooter/enemy_ai.h"
#include "progress/object_names.h"
#include "progress/prefs_keys.h"

namespace holdout {

namespace {

void place_at(SceneObject& object, const SceneObject& place) {
    object.set_position(place.position());
    object.set_rotation(place.rotation());
}

}  // namespace

void game_starter::awake() {
    set_active(GamePlayCanvas, false);
    if (SceneObject* panel = start_panel.get(); panel && !panel->active_in_hierarchy())
        panel->set_active(true);
}

void game_starter::on_enable() {
    spawn_player();
    world().clock().set_time_scale(0.f);
    mark_owned_weapons();
}

void game_starter::spawn_player() {
    PrefsStore& prefs = world().prefs();
    SceneObject* player = Player.get();
    EnemyWaveSystem* waves = WaveSystem.get();
    // The key's presence decides, not its value. Without it this is the first play, with a fixed
    // place and a single soldier instead of a random point and a wave.
    if (prefs.has_key(keys::kTutFirstLevel)) {
        if (SpawningPoints.empty()) {
            spdlog::warn("game_starter: SpawningPoints is empty, the player stays where he is");
            set_active(Player, true);
            return;
        }
        int a = world().random().range(0, static_cast<int>(SpawningPoints.size()));
        const ObjectRef& point = SpawningPoints[static_cast<size_t>(a)];
        // Moved before set_active, so anything that starts on activation finds the final position.
        // The same point then serves as the centre of the enemy band.
        if (player && point) place_at(*player, *point);
        set_active(Player, true);
        if (waves) waves->CheckDistanceAndSpawnEnemyNew(point);
    } else {
        if (player && FirstLevelPos) place_at(*player, *FirstLevelPos);
        set_active(Player, true);
        if (waves) waves->SpawnEnemyForFirstLevel();
    }
}

void game_starter::mark_owned_weapons() {
    PrefsStore& prefs = world().prefs();
    // Entry 0 belongs to the scene: no mission grants it.
    for (size_t n = 1; n < WeaponsAvailable.size(); ++n)
        if (prefs.has_key(keys::gift_weapon(static_cast<int>(n))))
            if (Weapon* weapon = WeaponsAvailable[n].get()) weapon->owned = true;
    // Purchases go by value, so a stored 0 is not owned, while a gift above needs only its key.
    // Neither loop clears owned.
    for (size_t n = 1; n < WeaponsBought.size(); ++n)
        if (prefs.get_int(keys::weapons_unlocked(static_cast<int>(n))) != 0)
            if (Weapon* weapon = WeaponsBought[n].get()) weapon->owned = true;
}

void game_starter::start() {
    ads_obj = world().find_with_tag(tags::kAdsObj);
    if (GameManager::level_no > 1) show_ad_with_date_checker(LevelStartInterstitial);
    set_active(FpsPlayer, false);
}

void game_starter::start_the_game() {
    if (SceneObject* panel = start_panel.get()) panel->send_message("StopBannerCheck", {}, false);
    // The banner message goes out on repeated presses too; everything from here on happens once.
    if (once_called) return;
    set_active(GamePlayCanvas, true);
    once_called = true;
    world().clock().set_time_scale(1.f);
    set_active(start_panel, false);
    set_active(FpsPlayer, true);

    PrefsStore& prefs = world().prefs();
    EnemyWaveSystem* waves = WaveSystem.get();
    if (prefs.has_key(keys::kTutFirstLevel)) {
        if (!prefs.has_key(keys::kTutSecondLevel)) second_tutorial();
        // Sets the number of deaths that end the first wave; spawning it in on_enable did not.
        if (waves) waves->MakeEneiesAllowAttack();
        // The hunt follows two seconds later on this path alone; the tutorial soldier is not sent
        // hunting.
        invoke(&game_starter::Gooo, 2.f);
    } else {
        first_tutorial();
        if (waves) waves->MakeEneiesAllowAttack();
        // Stored as soon as the tutorial is shown, not when it is finished, so the next play takes
        // the other branch.
        prefs.set_int(keys::kTutFirstLevel, 1);
    }
}

void game_starter::hide_controls_and_tutorials() {
    for (const ObjectRef* o : {&FireButton, &JoyStick, &WeaponSwitchButton, &PauseButton, &ZoomButton,
                               &JumpButton, &CrouchButton, &TutorialMian, &TutFirstLevel, &TutSecondLevel})
        set_active(*o, false);
}

void game_starter::first_tutorial() {
    hide_controls_and_tutorials();
    set_active(TutorialMian, true);
    set_active(TutFirstLevel, true);
    set_active(JoyStickPanel, false);
    set_active(FirePanel, false);
    set_active(JoyStickPanel, true);
    set_active(JoyStick, true);
    if (EnemyWaveSystem* waves = WaveSystem.get()) EnemySpawned = waves->GiveEnemy();
}

// Leaves the weapon switch as the one button shown, and comes back on each later play until
// WeaponSitched stores kTutSecondLevel.
void game_starter::second_tutorial() {
    hide_controls_and_tutorials();
    set_active(TutorialMian, true);
    set_active(TutSecondLevel, true);
    set_active(WeaponSwitchButton, true);
}

void game_starter::Gooo() {
    if (EnemyWaveSystem* waves = WaveSystem.get()) waves->MakeEneiesHunt();
}

void game_starter::WeaponSitched() {
    PrefsStore& prefs = world().prefs();
    if (prefs.has_key(keys::kTutSecondLevel)) return;
    for (const ObjectRef* o :
         {&FireButton, &JoyStick, &WeaponSwitchButton, &PauseButton, &ZoomButton, &JumpButton, &CrouchButton})
        set_active(*o, true);
    set_active(TutorialMian, false);
    prefs.set_int(keys::kTutSecondLevel, 1);
}

void game_starter::update() {
    SceneObject* enemy = EnemySpawned.get();
    if (!enemy) return;
    EnemyAI* ai = enemy_ai_of(*enemy);
    // Polled until the soldier's AI reports target_found; then the joystick panel gives way to the
    // fire panel, and resetting EnemySpawned keeps the swap from running again.
    if (!ai || !ai->target_found) return;
    set_active(JoyStickPanel, false);
    set_active(FirePanel, true);
    set_active(FireButton, true);
    EnemySpawned.reset();
}

void game_starter::show_ad_with_date_checker(INTERSTITIALTYPE type) {
    request_interstitial(world(), ads_obj, type, true);
}

void game_starter::show_ad_without_date_checker(INTERSTITIALTYPE type) {
    request_interstitial(world(), ads_obj, type, false);
}

bool game_starter::receive_message(std::string_view name, const MessageArg& arg) {
    static const auto table = MessageTable<game_starter>()
                                  .on("start_the_game", &game_starter::start_the_game)
                                  .on("Gooo", &game_starter::Gooo)
                                  .on("WeaponSitched", &game_starter::WeaponSitched);
    return table.dispatch(*this, name, arg);
}

}  // namespace holdout
