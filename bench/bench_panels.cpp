// The level's result screen headless: a frame while the success window slides and the share
// offer and its reward, opened over it, pop up and fade, none of them ever finishing.

#include <benchmark/benchmark.h>
#include <spdlog/spdlog.h>

#include <vector>

#include "bench/bench_support.h"
#include "bench/machine_info.h"
#include "hud/curve_fadeout_image.h"
#include "hud/curve_move.h"
#include "hud/popup_scaling.h"
#include "level/game_manager.h"
#include "level/game_starter.h"
#include "platform/engine/run_state.h"
#include "platform/engine/world.h"
#include "progress/object_names.h"
#include "progress/prefs_keys.h"
#include "scenes/game_scenes.h"

namespace holdout {
namespace {

// Held at their start, the animators blend every frame and never finish.
template <typename T>
int hold_running(SceneObject& root) {
    int held = 0;
    root.scene().for_each_object([&](SceneObject& o) {
        if (!root.is_ancestor_of(o) && &o != &root) return;
        for (T* a : o.get_components<T>()) {
            a->speed = 0.f;
            ++held;
        }
    });
    return held;
}

void BM_ResultPanelFrameWithEveryAnimationRunning(benchmark::State& state) {
    std::unique_ptr<World> owned = bench::world_past_tutorials(HOLDOUT_DATA);
    World& world = *owned;
    world.scenes().load(kLevelScene);
    world.step(1.0 / 60.0);
    world.find_component<game_starter>()->start_the_game();
    world.step_frames(10);
    world.find_component<GameManager>()->CallGameWon();
    world.step_frames(70);  // the result opens a second after the win

    SceneObject* success = world.scenes().active_scene()->find(names::kLevelSuccessPanel);
    if (!success || !success->active_in_hierarchy()) {
        state.SkipWithError("the success panel did not open");
        return;
    }
    // Neither holds the slide back, as a gift panel or the rate question would.
    Scene& scene = *world.scenes().active_scene();
    std::vector<SceneObject*> panels{success, scene.find("share_us_panel"), scene.find("share_added_coins")};
    int animators = 0;
    for (SceneObject* panel : panels) {
        if (!panel) continue;
        animators += hold_running<curveMove>(*panel) + hold_running<popup_scaling>(*panel) +
                     hold_running<curve_fadeout_image>(*panel);
        panel->set_active(false);
        panel->set_active(true);
    }
    world.step(1.0 / 60.0);
    for (auto _ : state) world.step(1.0 / 60.0);
    state.counters["animators"] = animators;
}
BENCHMARK(BM_ResultPanelFrameWithEveryAnimationRunning)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace holdout

int main(int argc, char** argv) {
    return holdout::run_benchmarks(argc, argv);
}
