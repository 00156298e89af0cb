// Reading and checking a configuration at the largest sizes it accepts.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

#include "bench/machine_info.h"
#include "scenes/game_config.h"
#include "scenes/level_world.h"

namespace holdout {
namespace {

// Every list at its limit: spawn points on a grid over the compound, missions of every band.
nlohmann::json largest_document() {
    nlohmann::json points = nlohmann::json::array();
    for (size_t i = 0; i < kMaxSpawnPoints; ++i) {
        // Integer division picks the row before the cast, so points fill 32 columns from x = -50
        // to 50, then move 3.2 further along z. For i = 33, column 1 and row 1 give x of about
        // -46.8 and z = -46.8.
        double column = static_cast<double>(i % 32), row = static_cast<double>(i / 32);
        points.push_back({-50.0 + 100.0 * column / 31, 0, -50.0 + 3.2 * row});
    }
    nlohmann::json levels = nlohmann::json::array();
    for (size_t i = 0; i < kMaxLevels; ++i) {
        // The least distance cycles through 10 to 16 and so stays below the fixed maximum of 60; i
        // = 8 gives 11.
        int min_distance = 10 + static_cast<int>(i % 7);
        levels.push_back({{"waves", {4, 8, 12}}, {"min_distance", min_distance}, {"max_distance", 60}});
    }
    nlohmann::json enemies = nlohmann::json::array();
    for (size_t i = 0; i < kMaxEnemies; ++i) enemies.push_back({{"name", "soldier"}, {"from_level", 1 + i}});
    nlohmann::json weapons = nlohmann::json::array();
    // Numbers start at 1, and only the first weapon is owned from the outset.
    for (size_t i = 0; i < kMaxWeapons; ++i) weapons.push_back({{"number", i + 1}, {"owned", i == 0}});
    return {{"levels", levels}, {"spawn_points", points}, {"enemies", enemies}, {"weapons", weapons}};
}

// The document is built once, before the loop, so only parsing it and destroying the resulting
// config are timed.
void BM_ParseLargestConfig(benchmark::State& state) {
    const nlohmann::json document = largest_document();
    for (auto _ : state) {
        std::string error;
        auto config = parse_game_config(document, &error);
        if (!config) {
            state.SkipWithError(error.c_str());
            break;
        }
        benchmark::DoNotOptimize(config);
    }
}
BENCHMARK(BM_ParseLargestConfig)->Unit(benchmark::kMillisecond);

// Parsing happens ahead of the loop, so the time is that of the pool check alone, repeated on one
// config.
void BM_ValidateLargestSpawnPool(benchmark::State& state) {
    std::string error;
    auto config = parse_game_config(largest_document(), &error);
    if (!config) {
        std::fprintf(stderr, "%s\n", error.c_str());
        // Without a config there is nothing to validate, so the whole process ends here, not just
        // this benchmark.
        std::abort();
    }
    Vec3 area_min, area_max;
    compound_bounds(area_min, area_max);
    for (auto _ : state) {
        bool served = validate_spawn_pool(*config, area_min, area_max, &error);
        if (!served) {
            state.SkipWithError(error.c_str());
            break;
        }
    }
}
BENCHMARK(BM_ValidateLargestSpawnPool)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace holdout

int main(int argc, char** argv) {
    return holdout::run_benchmarks(argc, argv);
}
