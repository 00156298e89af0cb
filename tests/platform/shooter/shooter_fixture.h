#pragma once
// A headless compound for the shooter: a world on an in-memory store, a live scene with flat
// ground on the Ground layer, the world's Physics and a NavGrid over the compound, and helpers
// to place walls, the player and soldiers, and to listen to what the shooter reports.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "message_recorder.h"
#include "platform/engine/mesh.h"
#include "platform/engine/physics.h"
#include "platform/engine/prefs_store.h"
#include "platform/engine/run_state.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/world.h"
#include "platform/shooter/enemy_ai.h"
#include "platform/shooter/enemy_damage.h"
#include "platform/shooter/nav_grid.h"
#include "platform/shooter/player_controller.h"
#include "platform/shooter/player_rig.h"
#include "platform/shooter/shooter_hooks.h"
#include "platform/shooter/soldier.h"
#include "platform/shooter/weapon.h"
#include "platform/shooter/weapon_manager.h"

namespace holdout::test {

inline constexpr double kFrame = 1.0 / 60.0;

// The wave system's side of the enemy-death hook.
class FakeWaveSystem final : public Component, public EnemyDeathListener {
  public:
    int deaths = 0;
    void EnemyDiedNew() override { ++deaths; }
};

// The mission logic's side of the player-death hook.
class FakeMission final : public Component, public PlayerDeathListener {
  public:
    int fails = 0;
    void CallGameFail() override { ++fails; }
};

// The HUD's side of the hit and damage hooks: writes down what it hears.
class FakeCombatHud final : public Component, public HitListener, public DamageListener {
  public:
    struct Damage {
        Vec3 source;
        float amount;
    };
    std::vector<HitReport> hits;
    std::vector<Damage> damage;
    void hit_landed(const HitReport& hit) override { hits.push_back(hit); }
    void player_damaged_from(Vec3 source, float amount) override { damage.push_back({source, amount}); }
};

inline WeaponStats rifle_stats() {
    WeaponStats s;
    s.id = "rifle";
    s.display_name = "Rifle";
    s.damage = 20.f;
    s.fire_interval = 0.1f;
    s.clip_size = 30;
    s.reserve_ammo = 90;
    s.reload_seconds = 2.f;
    s.range = 150.f;
    s.spread_degrees = 0.f;
    s.recoil_degrees = 0.f;
    return s;
}

inline WeaponStats knife_stats() {
    WeaponStats s;
    s.id = "knife";
    s.display_name = "Knife";
    s.knife = true;
    s.automatic = false;
    s.damage = 50.f;
    s.fire_interval = 0.4f;
    s.range = 2.2f;
    s.spread_degrees = 0.f;
    s.recoil_degrees = 0.f;
    return s;
}

inline EnemyTemplate steady_soldier() {
    EnemyTemplate t;
    t.name = "rifleman";
    t.hit_points = 100.f;
    t.accuracy = 1.f;
    t.damage = 5.f;
    t.sight_range = 60.f;
    t.burst_pause = 0.5f;
    return t;
}

class ShooterTest : public ::testing::Test {
  protected:
    ShooterTest() { make_world(); }
    ~ShooterTest() override {
        world_.reset();
        reset_run_state();
    }

    // A fresh world with the compound: each case of a table starts from here.
    void make_world() {
        world_.reset();
        reset_run_state();
        world_ = std::make_unique<World>(PrefsStore::open_in_memory());
        world_->scenes().register_scene("compound", [](Scene&) {});
        EXPECT_TRUE(world_->scenes().load("compound"));
        SceneObject& ground = wall({0.f, -0.5f, 0.f}, {200.f, 1.f, 200.f});
        ground.set_name("ground");
        ground.set_layer(layers::kGround);
        auto grid = std::make_shared<NavGrid>();
        grid->build(*world_, {-60.f, 0.f, -60.f}, {60.f, 3.f, 60.f}, 1.f);
        world_->set_service(grid);
    }

    World& world() { return *world_; }
    Scene& scene() { return *world_->scenes().active_scene(); }
    PrefsStore& prefs() { return world_->prefs(); }
    Physics& physics() { return *world_->service<Physics>(); }
    NavGrid& nav() { return *world_->service<NavGrid>(); }

    // A box on the Obstacle layer, centred at `at`.
    SceneObject& wall(Vec3 at, Vec3 size) {
        SceneObject& o = scene().create_object("wall");
        o.set_position(at);
        o.set_layer(layers::kObstacle);
        o.add_component<BoxCollider>().size = size;
        return o;
    }

    // The player built as the level builds it, standing at `at`, owning every weapon given.
    PlayerController& spawn_player(Vec3 at = {}, std::vector<WeaponStats> weapons = {rifle_stats()}) {
        SceneObject& root = world_->instantiate(
            [weapons](Scene& s) -> SceneObject& {
                SceneObject& p = build_player(s, weapons);
                for (auto& w : p.get_component<WeaponManager>()->weapons) w->owned = true;
                return p;
            },
            at);
        return *root.get_component<PlayerController>();
    }

    SceneObject& spawn_soldier(Vec3 at, EnemyTemplate tmpl = steady_soldier(), Quat facing = {}) {
        return world_->instantiate(soldier_template(std::move(tmpl)), at, facing);
    }

    FakeWaveSystem& wave_system() {
        SceneObject& o = scene().create_object("wave_system");
        o.set_tag("wavesystem");
        return o.add_component<FakeWaveSystem>();
    }

    // Frames as the program runs them: the step, then the input of the next frame.
    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            world_->step(kFrame);
            world_->input().begin_frame();
        }
    }
    void step_seconds(double seconds) { step(static_cast<int>(seconds * 60.0 + 0.5)); }

    std::unique_ptr<World> world_;
};

}  // namespace holdout::test
