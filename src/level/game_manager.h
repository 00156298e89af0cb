#pragma once
// The mission shared by the whole program run (its number and kill counters), and the end of
// a mission, won or lost, handed to the level's interface.

#include "level/mission_hooks.h"
#include "platform/engine/component.h"
#include "platform/engine/object_ref.h"
#include "platform/engine/run_state.h"
#include "platform/shooter/shooter_hooks.h"

namespace holdout {

class EnemyWaveSystem;

class GameManager final : public Component, public PlayerDeathListener {
  public:
    static inline RunState<int> level_no{1};
    static inline RunState<int> weapon_upgrade_no{0};
    static inline RunState<int> soldier_killed{0};
    static inline RunState<int> head_shot_count{0};
    static inline RunState<int> humvee_destroyed{0};
    static inline RunState<int> heli_destroyed{0};

    bool game_end_called = false;
    bool is_game_status = false;
    Ref<EnemyWaveSystem> WaveSystem;
    MissionHooksRef mission_hooks;  // the HUD on the same object, set by the scene
    // Seconds of game time a mission may last before it is lost, so that a wave whose last
    // soldiers are never found cannot hold the mission open for ever; 0: no limit.
    float mission_time_limit = 0.f;

    void start() override;

    void CallGameWon();
    void CallGameFail() override;
    void game_lost_called();
    void game_won_called();
    void player_dead();
    void call_game_end();
    void send_msg_for_game_end();
    void time_limit_reached();
    bool is_game_ended() const { return game_end_called; }

    bool receive_message(std::string_view name, const MessageArg& arg) override;
};

}  // namespace holdout
