#pragma once
// What the benchmark programs share: the shipped configuration, a world of the shipped scenes,
// clocks of wall and process time, and a window with the game's fonts for the window benchmarks.

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include <spdlog/spdlog.h>

#include "platform/engine/heap_policy.h"
#include "platform/engine/run_state.h"
#include "platform/engine/world.h"
#include "platform/render/sdl_window.h"
#include "platform/render/text_textures.h"
#include "progress/prefs_keys.h"
#include "scenes/game_config.h"
#include "scenes/game_scenes.h"

namespace holdout::bench {

// data/game.json as shipped; a benchmark cannot run without it.
inline GameConfig shipped_config(const std::filesystem::path& data_dir) {
    std::string error;
    auto config = load_game_config(data_dir / "game.json", std::nullopt, &error);
    if (!config) {
        std::fprintf(stderr, "%s\n", error.c_str());
        std::abort();
    }
    return *config;
}

// A fresh run's world with the shipped scenes, whose player is past both tutorials, logging
// warnings only.
inline std::unique_ptr<World> world_past_tutorials(const std::filesystem::path& data_dir) {
    reset_run_state();
    spdlog::set_level(spdlog::level::warn);
    WorldOptions options;
    options.data_dir = data_dir;
    auto world = std::make_unique<World>(nullptr, options);
    world->prefs().set_int(keys::kTutFirstLevel, 1);
    world->prefs().set_int(keys::kTutSecondLevel, 1);
    register_game_scenes(*world, shipped_config(data_dir));
    return world;
}

// Milliseconds since `mark`, which moves on to now.
inline double ms_since(std::chrono::steady_clock::time_point& mark) {
    auto now = std::chrono::steady_clock::now();
    double ms = std::chrono::duration<double, std::milli>(now - mark).count();
    mark = now;
    return ms;
}

// CPU time of the whole process, the driver's rasteriser threads included: on software GL the
// frame's real cost, and steadier than wall time on a busy machine.
inline double process_cpu_ms() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto ms = [](timeval t) { return t.tv_sec * 1000.0 + t.tv_usec / 1000.0; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

// A fixed-size window without vsync, so that the frame is measured, not the display's refresh;
// none, and the run skipped, without a display. The heap keeps freed memory, as in the game.
inline std::unique_ptr<SdlWindow> open_window(benchmark::State& state, const std::string& title) {
    if (!std::getenv("DISPLAY")) {
        state.SkipWithError("no display: run under xvfb-run");
        return nullptr;
    }
    keep_freed_heap_for_reuse();
    WindowOptions options;
    options.title = title;
    options.resizable = false;
    options.vsync = false;
    std::string error;
    std::unique_ptr<SdlWindow> window = SdlWindow::open(options, &error);
    if (!window) state.SkipWithError(error.c_str());
    return window;
}

// The fonts the game would draw with; none skips the run.
inline std::optional<FontFiles> find_fonts(benchmark::State& state, const std::filesystem::path& data_dir) {
    std::string error;
    std::optional<FontFiles> fonts = find_font_files(built_in_font_file(), data_dir, &error);
    if (!fonts) state.SkipWithError(error.c_str());
    return fonts;
}

}  // namespace holdout::bench
