/*
 * Ends a mission by two routes. CallGameWon and CallGameFail tell the interface directly through
 * mission_hooks. game_won_called, game_lost_called and player_dead record the outcome in
 * is_game_status and go through call_game_end, which plays the voice line and sends game_is_ended
 * to its own object 0.4 seconds later. The time limit set up in start takes the second route.
 */
#include "level/game_manager.h"

#include <spdlog/spdlog.h>

#include "level/enemy_wave_system.h"
#include "platform/engine/world.h"
#include "progress/object_names.h"

namespace holdout {

void GameManager::start() {
    // These counters are static and outlive the component, so each mission has to clear them;
    // level_no and weapon_upgrade_no carry over.
    soldier_killed = 0;
    head_shot_count = 0;
    humvee_destroyed = 0;
    heli_destroyed = 0;
    // Scaled time: the clock stands still before the start press and while paused.
    if (mission_time_limit > 0.f) invoke(&GameManager::time_limit_reached, mission_time_limit);
}

void GameManager::CallGameWon() {
    if (MissionHooks* hud = mission_hooks.get()) hud->game_is_ended(true);
}

void GameManager::CallGameFail() {
    if (EnemyWaveSystem* waves = WaveSystem.get()) waves->StopAllEnemeis();
    if (MissionHooks* hud = mission_hooks.get()) hud->game_is_ended(false);
}

void GameManager::game_lost_called() {
    is_game_status = false;
    call_game_end();
}

void GameManager::game_won_called() {
    is_game_status = true;
    call_game_end();
}

void GameManager::player_dead() {
    is_game_status = false;
    call_game_end();
}

void GameManager::call_game_end() {
    if (game_end_called) return;
    // Set before the rest, so a repeated call adds neither a second delayed message nor a second
    // voice line. Callers set is_game_status first, since the voice line is chosen from it right
    // away.
    game_end_called = true;
    invoke(&GameManager::send_msg_for_game_end, 0.4f);
    if (SceneObject* voice = world().find_with_tag(tags::kInteractiveSound).get())
        voice->send_message(is_game_status ? "play_mission_accomplished" : "play_generic_mission_fail");
}

void GameManager::send_msg_for_game_end() {
    object().send_message("game_is_ended", is_game_status);
}

void GameManager::time_limit_reached() {
    MissionHooks* hud = mission_hooks.get();
    // Both tests are needed: CallGameWon and CallGameFail end a mission without setting
    // game_end_called.
    if (game_end_called || (hud && hud->mission_decided())) return;
    spdlog::info("mission {} lost: time limit of {:g} s reached", level_no.get(), mission_time_limit);
    game_lost_called();
}

bool GameManager::receive_message(std::string_view name, const MessageArg& arg) {
    static const auto table = MessageTable<GameManager>()
                                  .on("CallGameWon", &GameManager::CallGameWon)
                                  .on("CallGameFail", &GameManager::CallGameFail)
                                  .on("game_lost_called", &GameManager::game_lost_called)
                                  .on("game_won_called", &GameManager::game_won_called)
                                  .on("player_dead", &GameManager::player_dead);
    return table.dispatch(*this, name, arg);
}

}  // namespace holdout
