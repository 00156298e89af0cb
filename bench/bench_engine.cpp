// Engine costs: a frame of the boot scene, a frame of the menu with its item store open, a named
// message, and a frame full of waiting work.

#include <benchmark/benchmark.h>

#include "platform/engine/world.h"
#include "scenes/game_config.h"
#include "scenes/game_scenes.h"

namespace holdout {
namespace {

void BM_BootSceneFrame(benchmark::State& state) {
    World world;
    register_game_scenes(world, default_game_config());
    world.scenes().load(kBootScene);
    world.step(1.0 / 60.0);
    for (auto _ : state) world.step(1.0 / 60.0);
}
BENCHMARK(BM_BootSceneFrame);

// The store's panel over the menu, with the immediate-mode layer run each frame.
void BM_MainMenuFrameWithStoreOpen(benchmark::State& state) {
    World world;
    register_game_scenes(world, default_game_config());
    world.scenes().load(kMainMenuScene);
    world.step(1.0 / 60.0);
    if (Scene* scene = world.scenes().active_scene())
        if (SceneObject* menu = scene->find("menu_controller")) menu->send_message("store_open", 0);
    world.step(1.0 / 60.0);
    for (auto _ : state) world.step(1.0 / 60.0);
}
BENCHMARK(BM_MainMenuFrameWithStoreOpen)->Unit(benchmark::kMicrosecond);

class Receiver final : public Component {
public:
    int calls = 0;
    void ping(int amount) { calls += amount; }
    bool receive_message(std::string_view name, const MessageArg& arg) override {
        static const auto table = MessageTable<Receiver>().on("unused", &Receiver::ping).on("ping", &Receiver::ping);
        return table.dispatch(*this, name, arg);
    }
};

void BM_NamedMessage(benchmark::State& state) {
    World world;
    world.scenes().register_scene("s", [](Scene&) {});
    world.scenes().load("s");
    SceneObject& object = world.scenes().active_scene()->create_object("receiver");
    object.add_component<Receiver>();
    object.add_component<Receiver>();
    object.bring_to_life();
    const MessageArg one = 1;
    for (auto _ : state) object.send_message("ping", one);
}
BENCHMARK(BM_NamedMessage);

class Waiter final : public Component {
public:
    void tick() {}
    Routine wait_long() {
        for (;;) co_await wait_seconds(1000.f);
    }
};

void BM_FrameWithPendingWork(benchmark::State& state) {
    World world;
    world.scenes().register_scene("s", [](Scene&) {});
    world.scenes().load("s");
    Scene& scene = *world.scenes().active_scene();
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count / 100; ++i) {
        SceneObject& o = scene.create_object("waiter");
        for (int c = 0; c < 100; ++c) {
            Waiter& w = o.add_component<Waiter>();
            (void)w;
        }
        o.bring_to_life();
    }
    int n = 0;
    for (Waiter* w : world.find_components<Waiter>()) {
        if (n++ % 2 == 0) {
            w->invoke(&Waiter::tick, 1000.f);
        } else {
            w->start_routine(w->wait_long());
        }
    }
    world.step(1.0 / 60.0);
    for (auto _ : state) world.step(1.0 / 60.0);
    state.counters["pending"] = static_cast<double>(world.delayed_calls().size() + world.routines().size());
}
BENCHMARK(BM_FrameWithPendingWork)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace holdout

BENCHMARK_MAIN();
