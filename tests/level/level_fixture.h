/*
 * Builds a small mission in a world with in-memory preferences and lets a test drive it frame by
 * frame. A test fills in a LevelSetup and passes it to load_level; build then creates the objects,
 * links the components to one another and keeps references to those a test will ask for. From
 * there step advances time and input, while wave, living_soldiers and kill_wave look at or end the
 * enemies. The accessors dereference what build stored, so load_level has to come first.
 */
#pragma once
// A small hand-built level: spawn points at known places, a player tagged "Player", the wave
// system on "wavesystem", the mission logic and HUD on "ingamegui", the start panel, the
// controls and tutorial panels, and ragdoll enemy soldiers.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "ads/ad_manager.h"
#include "hud/in_game_gui.h"
#include "level/enemy_wave_system.h"
#include "level/game_manager.h"
#include "level/game_starter.h"
#include "message_recorder.h"
#include "platform/engine/mesh.h"
#include "platform/engine/physics.h"
#include "platform/engine/run_state.h"
#include "platform/engine/world.h"
#include "platform/shooter/enemy_ai.h"
#include "platform/shooter/enemy_damage.h"
#include "platform/shooter/shooter_hooks.h"
#include "platform/shooter/weapon.h"

namespace holdout::test {

// An enemy soldier as the wave system needs one: a root tagged "Flesh" with its AI and damage,
// and two rigid body parts, so that it dies as a ragdoll and reports its death.
template <typename AI = EnemyAI>
ObjectTemplate soldier_template() {
    // Each call makes a separate soldier and returns its root. A test can pass its own AI type as
    // long as it needs no constructor arguments.
    return [](Scene& scene) -> SceneObject& {
        SceneObject& root = scene.create_object("soldier");
        root.set_tag("Flesh");
        root.add_component<AI>();
        root.add_component<EnemyDamage>();
        // With boxes 0.8 high, the legs reach from 0.1 to 0.9 and the torso from 0.9 to 1.7, so
        // the two meet without overlapping.
        for (auto [name, y] : {std::pair{"torso", 1.3f}, std::pair{"legs", 0.5f}}) {
            SceneObject& part = scene.create_object(name, &root);
            part.set_layer(layers::kEnemy);
            part.set_local_position({0.f, y, 0.f});
            part.add_component<BoxCollider>().size = {0.6f, 0.8f, 0.4f};
            auto& body = part.add_component<Rigidbody>();
            // Keeps the body parts where the root puts them; as free bodies they would fall or be
            // pushed away from a living soldier.
            body.is_kinematic = true;
            body.use_gravity = false;
        }
        return root;
    };
}

// One entry per wave: {4} is a single wave of four, {2, 3} is two waves, and an empty list gives a
// level without waves.
inline LEVELS waves_of(const std::vector<int>& sizes) {
    LEVELS level;
    for (int n : sizes) level.NumOfWaves.push_back({n});
    return level;
}

struct LevelSetup {
    std::vector<Vec3> spawn_points;
    // This list and the three after it are indexed by the same level number, so a test that adds a
    // level has to lengthen all four. By default level 1 has one wave of four and an
    // enemies_in_level of 3.
    std::vector<LEVELS> levels{LEVELS{}, waves_of({4})};  // entry 0 belongs to no mission
    std::vector<float> min_dist{0.f, 0.f};
    std::vector<float> max_dist{0.f, 0.f};
    std::vector<int> enemies_in_level{0, 3};
    // The two first-level places are 505 units apart along z, so a test can tell from a position
    // which of them was used.
    Vec3 first_level_player{0.f, 0.f, -5.f};
    Vec3 first_level_enemy{0.f, 0.f, 500.f};
    bool run_starter = true;  // false: the starter only holds the spawn points
    bool ads_object = false;
    // Its length decides how many weapons are created; empty gives the starter an empty list.
    std::vector<bool> weapons_owned;  // WeaponsAvailable, with the ownership the scene gives
    float mission_time_limit = 0.f;
};

inline constexpr double kFrame = 1.0 / 60.0;

class LevelTest : public ::testing::Test {
  protected:
    // Loads no scene, so a test can write preferences or other run state before the level's
    // components see them.
    void SetUp() override {
        reset_run_state();
        world_ = std::make_unique<World>(PrefsStore::open_in_memory());
    }
    void TearDown() override {
        // The World is destroyed before the reset, so nothing its components write on the way out
        // reaches the next test.
        world_.reset();
        reset_run_state();
    }

    World& world() { return *world_; }
    PrefsStore& prefs() { return world_->prefs(); }

    // Builds the level scene from `setup` and makes it the active scene.
    void load_level(const LevelSetup& setup) {
        // The builder keeps its own copy of the setup, because it may run after the caller's
        // object is gone. Loading the level again builds new objects and points the accessors at
        // them.
        world_->scenes().register_scene("1", [this, setup](Scene& scene) { build(scene, setup); });
        // A failed ASSERT leaves only this function, not the test that called it.
        ASSERT_TRUE(world_->scenes().load("1"));
    }
    // Frames as the program runs them: the step, then the input of the next frame.
    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            world_->step(kFrame);
            world_->input().begin_frame();
        }
    }
    // Rounds to the nearest frame. 1.01 s is 60.6 frames and gives 61, and a product that lands
    // just under a whole number does not lose a frame.
    void step_seconds(double seconds) { step(static_cast<int>(seconds * 60.0 + 0.5)); }

    EnemyWaveSystem& waves() { return *waves_.get(); }
    game_starter& starter() { return *starter_.get(); }
    InGameGUI& gui() { return *gui_.get(); }
    GameManager& manager() { return *manager_.get(); }
    SceneObject& player() { return *player_; }
    // ASSERT cannot be used in a function that returns a value, so a wrong path is reported by
    // name just before the dereference, which needs the object to exist.
    SceneObject& object(const std::string& path) {
        SceneObject* o = world_->scenes().active_scene()->find(path);
        EXPECT_NE(o, nullptr) << path;
        return *o;
    }
    // Works only for objects given a recorder: in this level the camera, "ingamegui" and
    // "start_panel".
    MessageRecorder& recorder(const std::string& path) {
        return *object(path).get_component<MessageRecorder>();
    }
    MessageRecorder& camera_messages() { return recorder("camera"); }

    // The enemies of the current wave that still exist.
    std::vector<SceneObject*> wave() {
        std::vector<SceneObject*> out;
        // The wave system's list can still hold references to destroyed enemies; the test of e
        // drops those.
        for (const ObjectRef& e : waves().EnemySpawned)
            if (e) out.push_back(e.get());
        return out;
    }
    std::vector<SceneObject*> living_soldiers() {
        std::vector<SceneObject*> out;
        // Searches by tag and not through the wave system's list, so soldiers of any wave count.
        // Bodies that are dead but not yet removed are left out, as is a tagged object without
        // EnemyDamage.
        for (const ObjectRef& o : world_->find_all_with_tag("Flesh"))
            if (auto* d = o->get_component<EnemyDamage>(); d && !d->is_dead()) out.push_back(o.get());
        return out;
    }
    // Needs the root of a soldier, where soldier_template puts EnemyDamage; a body part has none
    // and would give a null pointer.
    static void kill(SceneObject& enemy) { enemy.get_component<EnemyDamage>()->apply_damage(10000.f, false); }
    void kill_wave() {
        // wave() returns its own list of pointers, so the loop is not disturbed if a death changes
        // the wave system's list.
        for (SceneObject* e : wave()) kill(*e);
    }

  private:
    void build(Scene& scene, const LevelSetup& setup) {
        SceneObject& camera = scene.create_object("camera");
        camera.set_tag("MainCamera");
        camera.add_component<Camera>();
        camera.add_component<MessageRecorder>(std::vector<std::string>{"play_mission_accomplish_sound"});

        // Before the starter: enemies find the wave system when they are enabled.
        SceneObject& wave_object = scene.create_object("wavesystem");
        wave_object.set_tag("wavesystem");
        auto& waves = wave_object.add_component<EnemyWaveSystem>();

        SceneObject& hud = scene.create_object("ingamegui");
        hud.set_tag("ingamegui");
        auto& manager = hud.add_component<GameManager>();
        auto& gui = hud.add_component<InGameGUI>();
        hud.add_component<MessageRecorder>(std::vector<std::string>{"game_is_ended"});
        SceneObject& play_canvas = scene.create_object("gameplay_canvas");
        gui.GamePlayCanvas = play_canvas;
        gui.WaveSystem = &waves;
        manager.WaveSystem = &waves;
        // The manager and the GUI sit on one object; this link lets the manager report to the GUI
        // through its hooks.
        manager.mission_hooks = &gui;
        manager.mission_time_limit = setup.mission_time_limit;

        SceneObject& start_panel = scene.create_object("start_panel");
        start_panel.set_active(false);
        start_panel.add_component<MessageRecorder>(std::vector<std::string>{"StopBannerCheck"});

        SceneObject& player = scene.create_object("player");
        player.set_tag("Player");
        // Nothing in build switches the player on, so a test that finds it active knows that the
        // level's own code did so.
        player.set_active(false);
        SceneObject& fps = scene.create_object("fps_player", &player);

        std::vector<ObjectRef> points;
        for (size_t i = 0; i < setup.spawn_points.size(); ++i) {
            SceneObject& p = scene.create_object("spawn_" + std::to_string(i));
            p.set_position(setup.spawn_points[i]);
            // Point i faces 30 times i degrees, so 0, 30, 60 and so on. A test can then recognise
            // a spawn point by its facing as well as its place, up to twelve points.
            p.set_rotation(Quat::euler(0.f, 30.f * static_cast<float>(i)));
            points.emplace_back(p);
        }
        SceneObject& first_pos = scene.create_object("first_level_pos");
        first_pos.set_position(setup.first_level_player);
        // 45 degrees is no multiple of 30, so this facing cannot be mistaken for that of a spawn
        // point.
        first_pos.set_rotation(Quat::euler(0.f, 45.f));
        SceneObject& enemy_pos = scene.create_object("enemy_first_level_pos");
        enemy_pos.set_position(setup.first_level_enemy);
        enemy_pos.set_rotation(Quat::euler(0.f, 180.f));

        SceneObject& weapons = scene.create_object("weapons");
        std::vector<Ref<Weapon>> available;
        for (size_t i = 0; i < setup.weapons_owned.size(); ++i) {
            auto& w = scene.create_object("weapon_" + std::to_string(i), &weapons).add_component<Weapon>();
            w.owned = setup.weapons_owned[i];
            available.emplace_back(&w);
        }
        if (setup.ads_object) {
            SceneObject& ads = scene.create_object("ads");
            ads.set_tag("ads_obj");
            ads.add_component<AdManager>();
        }

        // Makes bare objects for the starter's buttons and panels, which a test can look up by
        // name and check for being active.
        auto named = [&](const char* name) { return ObjectRef(scene.create_object(name)); };
        SceneObject& level = scene.create_object("level");
        auto& starter = level.add_component<game_starter>();
        starter.SpawningPoints = points;
        starter.WaveSystem = &waves;
        starter.start_panel = start_panel;
        starter.Player = player;
        starter.WeaponsAvailable = available;
        starter.FirstLevelPos = first_pos;
        starter.GamePlayCanvas = play_canvas;
        starter.FireButton = named("fire_button");
        starter.JoyStick = named("joystick");
        starter.WeaponSwitchButton = named("weapon_switch_button");
        starter.PauseButton = named("pause_button");
        starter.ZoomButton = named("zoom_button");
        starter.JumpButton = named("jump_button");
        starter.CrouchButton = named("crouch_button");
        starter.TutorialMian = named("tutorial_main");
        starter.TutFirstLevel = named("tut_first_level");
        starter.TutSecondLevel = named("tut_second_level");
        starter.JoyStickPanel = named("joystick_panel");
        starter.FirePanel = named("fire_panel");
        starter.FpsPlayer = fps;
        // Disabled only after its fields are filled, because the wave system still refers to it
        // through StarterScript.
        if (!setup.run_starter) starter.set_enabled(false);

        // With a single template, every choice the wave system can make from this list is the same
        // soldier.
        waves.EnemyToSpawn = {soldier_template()};
        waves.StarterScript = &starter;
        waves.GameManagerScript = &manager;
        waves.EnemiesInThisLevel = setup.enemies_in_level;
        waves.MinDistEnemiesFromPlayer = setup.min_dist;
        waves.MaxDistEnemiesFromPlayer = setup.max_dist;
        waves.FirstLevelPos = enemy_pos;
        waves.MyLevels = setup.levels;
        waves.Player = player;

        // Stored last, once everything is linked. A second load overwrites these with the new
        // level's components.
        waves_ = &waves;
        starter_ = &starter;
        gui_ = &gui;
        manager_ = &manager;
        player_ = &player;
    }

    std::unique_ptr<World> world_;
    Ref<EnemyWaveSystem> waves_;
    Ref<game_starter> starter_;
    Ref<InGameGUI> gui_;
    Ref<GameManager> manager_;
    SceneObject* player_ = nullptr;
};

}  // namespace holdout::test
