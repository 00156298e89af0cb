// The level scene headless: a frame with N hunting soldiers, and the bot's missions against the clock.

#include <benchmark/benchmark.h>
#include <spdlog/spdlog.h>

#include <chrono>
#include <cstdio>

#include "app/autoplay.h"
#include "app/frame_driver.h"
#include "bench/bench_support.h"
#include "bench/machine_info.h"
#include "level/enemy_wave_system.h"
#include "level/game_manager.h"
#include "level/game_starter.h"
#include "platform/engine/log.h"
#include "platform/engine/run_state.h"
#include "platform/engine/world.h"
#include "platform/shooter/enemy_ai.h"
#include "platform/shooter/player_controller.h"
#include "progress/prefs_keys.h"
#include "scenes/game_config.h"
#include "scenes/game_scenes.h"

namespace holdout {
namespace {

// Starts a real level, tops its soldiers up to the number asked for, sets them all hunting and
// only then times single frames.
void BM_LevelFrameWithHuntingEnemies(benchmark::State& state) {
    std::unique_ptr<World> owned = bench::world_past_tutorials(HOLDOUT_DATA);
    World& world = *owned;
    world.scenes().load(kLevelScene);
    world.step(1.0 / 60.0);
    auto* starter = world.find_component<game_starter>();
    auto* waves = world.find_component<EnemyWaveSystem>();
    starter->start_the_game();
    // The player stands his ground and cannot die: the soldiers keep hunting all along.
    auto* player = world.find_component<PlayerController>();
    const int wanted = static_cast<int>(state.range(0));
    // Counting from the soldiers already spawned makes the argument a total, not an addition. The
    // modulo below needs at least one spawning point and one enemy kind.
    for (size_t i = waves->EnemySpawned.size(); static_cast<int>(i) < wanted; ++i) {
        const ObjectRef& point = starter->SpawningPoints[i % starter->SpawningPoints.size()];
        // Integer division gives the number of full rounds over the points, and each round shifts
        // 1.5 along x so that soldiers do not share a spot. With 8 points, i = 17 lands on point
        // 1, shifted by 3.
        Vec3 jitter{static_cast<float>(i / starter->SpawningPoints.size()) * 1.5f, 0, 0};
        SceneObject& enemy = world.instantiate(waves->EnemyToSpawn[i % waves->EnemyToSpawn.size()],
                                               point->position() + jitter);
        // Listed with the level's own soldiers, so that the hunting loop and the counter below
        // include it.
        waves->EnemySpawned.emplace_back(&enemy);
    }
    world.step_frames(150);  // past the start's two seconds: everyone hunts
    // Entries whose reference is empty, or whose object has no EnemyAI, are passed over.
    for (const ObjectRef& e : waves->EnemySpawned)
        if (auto* ai = e ? e->get_component<EnemyAI>() : nullptr) {
            ai->attack_allowed = true;
            ai->hunt = true;
        }
    for (auto _ : state) {
        // Healing comes before each step, so damage from one frame cannot add up over a long run.
        player->heal(1000.f);
        world.step(1.0 / 60.0);
    }
    state.counters["enemies"] = static_cast<double>(waves->EnemySpawned.size());
}
BENCHMARK(BM_LevelFrameWithHuntingEnemies)
    ->Arg(10)
    ->Arg(50)
    ->Arg(200)
    ->Arg(500)
    ->Unit(benchmark::kMicrosecond);

void BM_AutoplayMissionsOneToTen(benchmark::State& state) {
    spdlog::set_level(spdlog::level::warn);
    for (auto _ : state) {
        // Each run begins from reset state and a new World, so nothing won earlier carries over.
        reset_run_state();
        WorldOptions options;
        options.data_dir = HOLDOUT_DATA;
        World world(nullptr, options);
        register_game_scenes(world, bench::shipped_config(HOLDOUT_DATA));
        world.scenes().load(kBootScene);
        std::FILE* sink = std::fopen("/dev/null", "w");
        AutoplayBot bot(10, sink);
        FrameDriverOptions frames;
        // An upper bound that ends the run even if the bot never completes its missions.
        frames.frames = 2'000'000;
        FrameDriver driver(world, nullptr, frames);
        driver.drive_with(bot);
        // The clock starts once the world and bot are ready, so the speed counter leaves out the
        // set-up, which the benchmark's own time includes.
        auto begin = std::chrono::steady_clock::now();
        driver.run();
        double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
        // Closed only after the run, as the bot holds this file while it plays.
        std::fclose(sink);
        state.counters["missions_won"] = bot.missions_won();
        state.counters["game_seconds"] = world.clock().unscaled_time();
        // Game seconds per real second: 600 seconds of play in 3 seconds of wall time would give
        // 200.
        state.counters["times_real_time"] = world.clock().unscaled_time() / wall;
    }
}
BENCHMARK(BM_AutoplayMissionsOneToTen)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace holdout

int main(int argc, char** argv) {
    return holdout::run_benchmarks(argc, argv);
}
