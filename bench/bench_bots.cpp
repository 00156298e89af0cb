// How the two bot profiles fare, mission by mission: each mission is played from a store that has
// reached it (its tutorials done, the gifts of the missions before it granted), on a few seeds,
// with a second try after a loss, as a newcomer would retry.
//
// Counters per mission: first_try and within_two (seeds won, of `seeds`), health (health left
// after the win, mean) and seconds (game time of the first try, mean).

#include <benchmark/benchmark.h>
#include <spdlog/spdlog.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/autoplay.h"
#include "app/bot_profile.h"
#include "bench/bench_support.h"
#include "bench/machine_info.h"
#include "platform/engine/run_state.h"
#include "platform/engine/world.h"
#include "progress/prefs_keys.h"
#include "scenes/game_config.h"
#include "scenes/game_scenes.h"

namespace holdout {
namespace {

constexpr int kMissions = 20;
constexpr int kSeeds = 3;
constexpr int kTries = 2;
constexpr int64_t kFrameCap = 60 * 60 * 30;  // 30 minutes of game time: past any mission's limit

const GameConfig& shipped_config() {
    static const GameConfig config = bench::shipped_config(HOLDOUT_DATA);
    return config;
}

// The store of a player who has just unlocked `mission`.
void reach_mission(PrefsStore& prefs, const GameConfig& config, int mission) {
    prefs.set_int(keys::kLevelsUnlocked, mission);
    if (mission > 1) prefs.set_int(keys::kTutFirstLevel, 1);
    if (mission > 2) prefs.set_int(keys::kTutSecondLevel, 1);
    for (const WeaponConfig& w : config.weapons)
        if (w.gift_mission > 0 && w.gift_mission < mission)
            prefs.set_int(keys::gift_weapon(w.gift_mission), 1);
}

struct Outcome {
    int won_on_try = 0;  // 0: lost every try
    int health = 0;
    double first_seconds = 0.0;
};

Outcome play_mission(const BotProfile& profile, int mission, uint64_t seed) {
    reset_run_state();
    WorldOptions options;
    options.data_dir = HOLDOUT_DATA;
    options.seed = seed;
    World world(nullptr, options);
    reach_mission(world.prefs(), shipped_config(), mission);
    register_game_scenes(world, shipped_config());
    world.scenes().load(kBootScene);
    std::FILE* sink = std::fopen("/dev/null", "w");
    AutoplayBot bot(kTries, sink, profile, seed);
    Outcome outcome;
    world.step(1.0 / 60.0);
    int played = 0;
    while (world.clock().frame_count() < kFrameCap) {
        // As the program's own loop does: a touch the bot lifted is gone before its next tap.
        world.input().begin_frame();
        bool going = bot.before_frame(world);
        if (bot.missions_played() > played) {
            played = bot.missions_played();
            if (played == 1) outcome.first_seconds = bot.last_seconds();
            if (bot.last_won()) {
                outcome.won_on_try = played;
                outcome.health = bot.last_health();
                break;
            }
        }
        if (!going) break;
        world.step(1.0 / 60.0);
    }
    std::fclose(sink);
    return outcome;
}

void BM_BotMission(benchmark::State& state, BotProfile profile, int mission) {
    spdlog::set_level(spdlog::level::warn);
    for (auto _ : state) {
        int first = 0, within = 0, health = 0;
        double seconds = 0.0;
        for (uint64_t seed = 1; seed <= kSeeds; ++seed) {
            Outcome o = play_mission(profile, mission, seed);
            if (o.won_on_try == 1) ++first;
            if (o.won_on_try > 0) {
                ++within;
                health += o.health;
            }
            seconds += o.first_seconds;
        }
        state.counters["first_try"] = first;
        state.counters["within_two"] = within;
        state.counters["seeds"] = kSeeds;
        state.counters["health"] = within > 0 ? static_cast<double>(health) / within : 0.0;
        state.counters["seconds"] = seconds / kSeeds;
    }
}

[[maybe_unused]] const bool registered = [] {
    for (const BotProfile& profile : {novice_profile(), expert_profile()})
        for (int mission = 1; mission <= kMissions; ++mission)
            benchmark::RegisterBenchmark(
                ("BM_Bot/" + profile.name + "/mission:" + std::to_string(mission)).c_str(), BM_BotMission,
                profile, mission)
                ->Iterations(1)
                ->Unit(benchmark::kSecond);
    return true;
}();

}  // namespace
}  // namespace holdout

int main(int argc, char** argv) {
    return holdout::run_benchmarks(argc, argv);
}
