// The menu scene. Headless: building and activating "main_menu" from the level (what the
// loading panel does once its bar is full, without the bar and its hold), and a frame of the
// main panel. In a window: a player tapping through the panels (main, settings, the level grid,
// the armory and back), every frame timed as the game runs it: input, step, draw list, render,
// swap; cpu_ms is the process's CPU time a frame, the rasteriser's threads included, so that a
// busy machine's waits show apart from the frame's own cost. Run the window benchmark under
// xvfb-run with LIBGL_ALWAYS_SOFTWARE=1; without a display it is skipped.

#include <benchmark/benchmark.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/scenario_parser.h"
#include "app/scenario_runner.h"
#include "bench/bench_support.h"
#include "bench/frame_phases.h"
#include "bench/machine_info.h"
#include "bench/timed_window_frame.h"
#include "platform/engine/draw_list.h"
#include "platform/engine/run_state.h"
#include "platform/engine/scene.h"
#include "platform/engine/world.h"
#include "platform/render/gl_renderer.h"
#include "platform/render/sdl_window.h"
#include "platform/render/text_textures.h"
#include "progress/object_names.h"
#include "progress/prefs_keys.h"
#include "scenes/game_config.h"
#include "scenes/game_scenes.h"

namespace holdout {
namespace {

constexpr double kStep = 1.0 / 60.0;

// A world whose player has started before: the menu opens on its main panel.
std::unique_ptr<World> returning_player_world() {
    std::unique_ptr<World> world = bench::world_past_tutorials(HOLDOUT_DATA);
    world->prefs().set_int(keys::kLevelsUnlocked, 12);
    world->prefs().set_int(keys::kTotalCoins, 5000);
    return world;
}

void BM_MenuSceneLoadFromLevel(benchmark::State& state) {
    std::unique_ptr<World> world = returning_player_world();
    for (auto _ : state) {
        state.PauseTiming();
        world->scenes().load(kLevelScene);
        world->step(kStep);
        state.ResumeTiming();
        world->scenes().load(kMainMenuScene);
        // The first frame runs the new objects' starts: part of letting the scene in.
        world->step(kStep);
    }
    Scene* menu = world->scenes().active_scene();
    SceneObject* play = menu ? menu->find(names::kPlayButton) : nullptr;
    if (!play || !play->active_in_hierarchy()) state.SkipWithError("the menu did not open on its main panel");
}
BENCHMARK(BM_MenuSceneLoadFromLevel)->Unit(benchmark::kMillisecond);

void BM_MenuFrame(benchmark::State& state) {
    std::unique_ptr<World> world = returning_player_world();
    world->scenes().load(kMainMenuScene);
    world->step_frames(120);
    std::vector<double> frame_us;
    for (auto _ : state) {
        auto begin = std::chrono::steady_clock::now();
        world->step(kStep);
        frame_us.push_back(
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - begin).count());
    }
    state.counters["median_us"] = FramePhases::percentile(frame_us, 0.5);
    state.counters["max_us"] = FramePhases::percentile(frame_us, 1.0);
}
BENCHMARK(BM_MenuFrame)->Unit(benchmark::kMicrosecond);

// One round through the panels, as a player's fingers would go; a few frames between taps let
// each panel draw before the next one opens.
constexpr const char* kPanelRound = R"(tap main_menu_panel/settings
wait 3f
tap setting_menu_panel/back
wait 3f
tap main_menu_panel/play
wait 3f
tap menu_canvas/level_selection_panel/grid/next
wait 3f
tap menu_canvas/level_selection_panel/grid/previous
wait 3f
tap menu_canvas/level_selection_panel/back
wait 3f
tap main_menu_panel/armory
wait 3f
tap armory/weapon_selection/next_weapon
wait 3f
tap armory/weapon_selection/card_2/owned/upgrade
wait 3f
tap armory/weapons_upgrade/back
wait 3f
tap armory/weapon_selection/back
wait 3f
)";
constexpr int kRounds = 10;
constexpr int kWarmUpFrames = 30;

std::string panel_script() {
    std::string script = "expect-active main_menu_panel/play\n";
    for (int i = 0; i < kRounds; ++i) script += kPanelRound;
    return script;
}

void BM_MenuPanelSwitchesInWindow(benchmark::State& state) {
    std::unique_ptr<SdlWindow> window = bench::open_window(state, "bench_menu");
    if (!window) return;
    std::optional<FontFiles> fonts = bench::find_fonts(state, HOLDOUT_DATA);
    if (!fonts) return;
    std::string error;
    auto commands = scenario::parse(panel_script(), "panel_round", &error);
    if (!commands) return state.SkipWithError(error.c_str());
    std::unique_ptr<World> world = returning_player_world();
    // The second weapon is owned, so that its card offers the upgrade panel.
    world->prefs().set_int(keys::weapons_unlocked(2), 1);
    GlRenderer renderer(*window, HOLDOUT_DATA, *fonts);
    if (!renderer.ok()) return state.SkipWithError("renderer shaders did not build");
    world->input().set_screen_size(window->size_pixels());
    world->scenes().load(kMainMenuScene);
    DrawList frame;
    // The scene's first frames upload what the main panel shows: the scene's arrival, not a switch.
    for (int i = 0; i < kWarmUpFrames; ++i)
        bench::timed_window_frame(*window, renderer, *world, frame, kStep);
    ScenarioRunner runner("panel_round", std::move(*commands));
    ScenarioHost host{*world, [](const std::string&) { return false; }};
    std::vector<double> frame_ms;
    FramePhases phases;
    int most_draw_calls = 0;  // the busiest panel's: each call is a fixed cost on software GL
    const double cpu_start = bench::process_cpu_ms();
    for (auto _ : state) {
        ScenarioRunner::Status status = ScenarioRunner::Status::Running;
        while (status == ScenarioRunner::Status::Running) {
            FramePhases::Frame f = bench::timed_window_frame(*window, renderer, *world, frame, kStep,
                                                             [&] { status = runner.before_frame(host); });
            phases.add(f);
            frame_ms.push_back(FramePhases::total(f));
            most_draw_calls = std::max(most_draw_calls, static_cast<int>(renderer.last_draw_calls()));
        }
        if (status == ScenarioRunner::Status::Failed) return state.SkipWithError(runner.failure().c_str());
    }
    state.counters["frames"] = static_cast<double>(frame_ms.size());
    state.counters["cpu_ms"] =
        (bench::process_cpu_ms() - cpu_start) / static_cast<double>(std::max<size_t>(1, frame_ms.size()));
    state.counters["median_ms"] = FramePhases::percentile(frame_ms, 0.5);
    state.counters["p99_ms"] = FramePhases::percentile(frame_ms, 0.99);
    state.counters["max_ms"] = FramePhases::percentile(frame_ms, 1.0);
    state.counters["most_draw_calls"] = most_draw_calls;
    phases.print("BM_MenuPanelSwitchesInWindow");
}
BENCHMARK(BM_MenuPanelSwitchesInWindow)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace holdout

int main(int argc, char** argv) {
    return holdout::run_benchmarks(argc, argv);
}
