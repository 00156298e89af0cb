// Engine costs: a frame of the boot scene, a frame of the menu with its item store open, a named
// message, a frame full of waiting work, and look-ups by tag and world transforms among many
// objects.

#include <benchmark/benchmark.h>

#include "bench/machine_info.h"
#include "platform/engine/world.h"
#include "scenes/game_config.h"
#include "scenes/game_scenes.h"

namespace holdout {
namespace {

void BM_BootSceneFrame(benchmark::State& state) {
    World world;
    register_game_scenes(world, default_game_config());
    world.scenes().load(kBootScene);
    // One untimed step first, so that work done only on a scene's first frame stays out of the
    // figures.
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
    // The frame that follows the opening message is untimed too; the loop then measures a store
    // that is already open.
    world.step(1.0 / 60.0);
    for (auto _ : state) world.step(1.0 / 60.0);
}
BENCHMARK(BM_MainMenuFrameWithStoreOpen)->Unit(benchmark::kMicrosecond);

class Receiver final : public Component {
  public:
    // Sums the amounts received; as the benchmark sends 1 each time, it equals the number of pings
    // handled.
    int calls = 0;
    void ping(int amount) { calls += amount; }
    bool receive_message(std::string_view name, const MessageArg& arg) override {
        // Being static, the table is built on the first message and shared by every Receiver, so
        // later messages pay for the dispatch only. The extra name keeps it from holding a single
        // entry.
        static const auto table =
            MessageTable<Receiver>().on("unused", &Receiver::ping).on("ping", &Receiver::ping);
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
    // Built once outside the loop, so that making the argument is not part of the measured cost.
    const MessageArg one = 1;
    for (auto _ : state) object.send_message("ping", one);
}
BENCHMARK(BM_NamedMessage);

class Waiter final : public Component {
  public:
    void tick() {}
    // Never finishes by itself: each time the wait ends, the loop starts another one.
    Routine wait_long() {
        for (;;) co_await wait_seconds(1000.f);
    }
};

// Spreads the waiters over objects of 100 each, then gives half of them a delayed call and half a
// routine. Arg(10000) makes 100 objects, 5000 calls and 5000 routines; a count that is not a
// multiple of 100 is rounded down.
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
            // At 1/60 s a step, 1000 seconds are about 60,000 frames away, so in a shorter run the
            // frames carry this work without any of it coming due.
            w->invoke(&Waiter::tick, 1000.f);
        } else {
            w->start_routine(w->wait_long());
        }
    }
    world.step(1.0 / 60.0);
    for (auto _ : state) world.step(1.0 / 60.0);
    // Read after the loop, so it shows how much was still waiting at the end of the run.
    state.counters["pending"] = static_cast<double>(world.delayed_calls().size() + world.routines().size());
}
BENCHMARK(BM_FrameWithPendingWork)->Arg(10000)->Unit(benchmark::kMicrosecond);

// A level-like scene: `count` objects as soldiers of ten parts each, every tenth soldier
// tagged "Flesh", and the camera deep inside the player, created last.
struct Crowd {
    // The pointers below refer to objects of this world, so they may be used only as long as the
    // Crowd lives.
    World world;
    std::vector<SceneObject*> hands;  // the deepest part of each soldier
    SceneObject* player = nullptr;

    // A soldier is one root, four nested parts and five limbs, ten objects in all. A count of 1000
    // gives 100 soldiers, 10 of them tagged, and the player, head and eye come on top, making 1003
    // objects.
    explicit Crowd(int count) {
        world.scenes().register_scene("s", [](Scene&) {});
        world.scenes().load("s");
        Scene& scene = *world.scenes().active_scene();
        for (int i = 0; i < count / 10; ++i) {
            SceneObject& soldier = scene.create_object("soldier");
            soldier.set_position({static_cast<float>(i), 0, 0});
            if (i % 10 == 0) soldier.set_tag("Flesh");
            SceneObject* part = &soldier;
            for (int depth = 0; depth < 4; ++depth) {
                // Each part becomes the parent of the next, so after the loop `part` is four
                // levels below the soldier.
                part = &scene.create_object("part", part);
                part->set_local_position({0, 0.4f, 0.1f});
                part->set_local_rotation(Quat::euler(5, 10, 0));
            }
            hands.push_back(part);
            // Limbs hang directly on the soldier: they add to the number of objects but not to the
            // depth of the chain.
            for (int extra = 0; extra < 5; ++extra) scene.create_object("limb", &soldier);
        }
        player = &scene.create_object("player");
        SceneObject& head = scene.create_object("head", player);
        scene.create_object("eye", &head).set_tag("MainCamera");
    }
};

void BM_MainCameraAmongObjects(benchmark::State& state) {
    Crowd crowd(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(crowd.world.main_camera());
}
BENCHMARK(BM_MainCameraAmongObjects)->Arg(1000)->Arg(10000);

void BM_AllWithTagAmongObjects(benchmark::State& state) {
    Crowd crowd(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(crowd.world.find_all_with_tag("Flesh"));
    // A separate look-up after the timing, as a check on the crowd: 10 for Arg(1000), 100 for
    // Arg(10000).
    state.counters["found"] = static_cast<double>(crowd.world.find_all_with_tag("Flesh").size());
}
BENCHMARK(BM_AllWithTagAmongObjects)->Arg(1000)->Arg(10000);

// The world position of the deepest part of every soldier; with Arg(1) every soldier is
// moved first, as a frame of walking soldiers does.
void BM_WorldPositionsOfNestedParts(benchmark::State& state) {
    // 10000 objects make 1000 soldiers, hence 1000 positions read per iteration.
    Crowd crowd(10000);
    const bool soldiers_move = state.range(0) != 0;
    float step = 0;
    for (auto _ : state) {
        // Grows every iteration and is never zero, so a moving soldier gets a new position each
        // time: z is 0.01 after the first round and 0.03 after the second.
        step += 0.01f;
        Vec3 sum;
        for (SceneObject* hand : crowd.hands) {
            if (soldiers_move) {
                // Four steps up match the four nested parts that Crowd builds; if that depth
                // changes, this chain must change with it.
                SceneObject* soldier = hand->parent()->parent()->parent()->parent();
                soldier->set_position(soldier->position() + Vec3{0, 0, step});
            }
            // Read straight after this soldier's own move, so the result has to take in the new
            // root position through all four nested parts.
            sum += hand->position();
        }
        benchmark::DoNotOptimize(sum);
    }
    state.counters["parts"] = static_cast<double>(crowd.hands.size());
}
BENCHMARK(BM_WorldPositionsOfNestedParts)->ArgName("moving")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace holdout

int main(int argc, char** argv) {
    return holdout::run_benchmarks(argc, argv);
}
