// Shooter costs: a frame of a compound with N hunting soldiers closing in on the player and
// firing at him (World::step, which runs the physics step), and one path search across it.

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "bench/machine_info.h"
#include "platform/engine/physics.h"
#include "platform/engine/prefs_store.h"
#include "platform/engine/world.h"
#include "platform/shooter/enemy_ai.h"
#include "platform/shooter/nav_grid.h"
#include "platform/shooter/player_rig.h"
#include "platform/shooter/shooter_hooks.h"
#include "platform/shooter/soldier.h"
#include "platform/shooter/weapon_manager.h"

namespace holdout {
namespace {

constexpr double kFrame = 1.0 / 60.0;

SceneObject& block(Scene& scene, Vec3 at, Vec3 size, int layer) {
    SceneObject& o = scene.create_object("block");
    o.set_position(at);
    o.set_layer(layer);
    o.add_component<BoxCollider>().size = size;
    return o;
}

// A flat compound 200 m across with a few buildings and crates, its grid, and the player in
// the middle; the player cannot die, so the soldiers keep fighting.
std::unique_ptr<World> compound() {
    auto world = std::make_unique<World>(PrefsStore::open_in_memory());
    world->prefs().set_float("PlayerArmour", 1e9f);
    world->scenes().register_scene("compound", [](Scene&) {});
    world->scenes().load("compound");
    Scene& scene = *world->scenes().active_scene();
    block(scene, {0.f, -0.5f, 0.f}, {200.f, 1.f, 200.f}, layers::kGround);
    const Vec3 buildings[][2] = {
        {{18.f, 2.f, 6.f}, {8.f, 4.f, 12.f}},    {{-20.f, 2.f, -10.f}, {10.f, 4.f, 6.f}},
        {{4.f, 2.f, -26.f}, {14.f, 4.f, 5.f}},   {{-8.f, 1.5f, 22.f}, {6.f, 3.f, 6.f}},
        {{35.f, 1.f, -30.f}, {3.f, 2.f, 3.f}},   {{-36.f, 1.f, 30.f}, {3.f, 2.f, 3.f}},
        {{8.f, 0.6f, 10.f}, {1.2f, 1.2f, 1.2f}}, {{-6.f, 0.6f, -7.f}, {1.2f, 1.2f, 1.2f}},
    };
    for (const auto& b : buildings) block(scene, b[0], b[1], layers::kObstacle);
    auto grid = std::make_shared<NavGrid>();
    grid->build(*world, {-100.f, 0.f, -100.f}, {100.f, 3.f, 100.f}, 1.f);
    world->set_service(grid);

    WeaponStats rifle;
    rifle.id = "rifle";
    world->instantiate(
        [rifle](Scene& s) -> SceneObject& {
            SceneObject& p = build_player(s, {rifle});
            for (auto& w : p.get_component<WeaponManager>()->weapons) w->owned = true;
            return p;
        },
        {});
    return world;
}

void add_hunters(World& world, int count) {
    EnemyTemplate tmpl;
    tmpl.name = "rifleman";
    NavGrid& grid = *world.service<NavGrid>();
    ObjectTemplate soldier = soldier_template(tmpl);
    for (int i = 0; i < count; ++i) {
        float angle = 2.f * kPi * static_cast<float>(i) / static_cast<float>(count);
        float radius = 30.f + 40.f * static_cast<float>(i % 7) / 7.f;
        Vec3 at = grid.nearest_walkable({std::cos(angle) * radius, 0.f, std::sin(angle) * radius});
        SceneObject& s = world.instantiate(soldier, at);
        auto& ai = *s.get_component<EnemyAI>();
        ai.attack_allowed = true;
        ai.hunt = true;
    }
}

void BM_HuntingSoldiersFrame(benchmark::State& state) {
    auto world = compound();
    const int count = static_cast<int>(state.range(0));
    add_hunters(*world, count);
    // Two seconds in: every soldier has started, planned a path and is on the move.
    for (int i = 0; i < 120; ++i) world->step(kFrame);
    for (auto _ : state) world->step(kFrame);
    state.counters["soldiers"] = count;
}
BENCHMARK(BM_HuntingSoldiersFrame)->Arg(10)->Arg(50)->Arg(200)->Arg(500)->Unit(benchmark::kMicrosecond);

void BM_FindPathAcrossTheCompound(benchmark::State& state) {
    auto world = compound();
    NavGrid& grid = *world->service<NavGrid>();
    std::vector<Vec3> path;
    path.reserve(64);
    // From behind one building to behind another, so that the straight line is blocked.
    const Vec3 from{26.f, 0.f, 6.f}, to{-30.f, 0.f, -10.f};
    for (auto _ : state) {
        grid.find_path(from, to, path);
        benchmark::DoNotOptimize(path.data());
    }
    state.counters["waypoints"] = static_cast<double>(path.size());
}
BENCHMARK(BM_FindPathAcrossTheCompound)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace holdout

int main(int argc, char** argv) {
    return holdout::run_benchmarks(argc, argv);
}
