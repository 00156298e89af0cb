// The real level scene, headless: how a mission begins, and what the window's events do to it.

#include <algorithm>
#include <functional>

#include "game_fixture.h"
#include "level/enemy_wave_system.h"
#include "level/game_manager.h"
#include "platform/shooter/enemy_ai.h"
#include "platform/shooter/player_controller.h"
#include "platform/shooter/weapon_manager.h"
#include "progress/game_data.h"
#include "scenes/level_hud.h"

namespace holdout::test {
namespace {

// Opens missions of the level scene from the shipped game data and checks their beginning, the
// soldiers fielded, and the reaction to keys, focus loss and weapon switching. open_level loads
// the data, lets a test adjust it, makes the world, stores the tutorial flags and only then loads
// the scene, which comes up behind the start panel with time stopped. Tests tap that panel to
// begin play and read the result from the objects, the clock and the stored values. Two tests
// build their world by hand because they need another scene or a value stored ahead of the load.
class LevelSceneTest : public GameTest {
  protected:
    void open_level(int mission, bool tutorials_done, const std::function<void(GameConfig&)>& adjust = {}) {
        std::string error;
        auto config =
            load_game_config(std::filesystem::path(HOLDOUT_TEST_DATA) / "game.json", std::nullopt, &error);
        ASSERT_TRUE(config) << error;
        // The change is made before make_world receives the data, so the scene is built from the
        // adjusted numbers. An empty function is skipped.
        if (adjust) adjust(*config);
        make_world(*config);
        if (tutorials_done) {
            prefs().set_int("TutFirstLevel", 1);
            prefs().set_int("TutSecondLevel", 1);
        }
        // The mission is chosen through a static member, which outlives a world, so it is set on
        // each opening before the scene loads.
        GameManager::level_no = mission;
        load(kLevelScene);
        step();
    }
    std::vector<ObjectRef> enemies() { return world().find_all_with_tag("Flesh"); }
    SceneObject& player() { return *world().find_with_tag("Player"); }
};

TEST_F(LevelSceneTest, AHudWithoutItsMissionLogicIsLoggedAndNotBuilt) {
    make_world();
    GameConfig config = default_game_config();
    // The lambda holds the local config by reference and runs when the scene is loaded, so config
    // has to live until then. The empty HudTargets is what makes the HUD refuse to build.
    world().scenes().register_scene("bare",
                                    [&](Scene& scene) { build_level_hud(scene, config, HudTargets{}, {}); });
    // Capturing begins before the load, because the message is written while the scene is being
    // built.
    LogCapture log;
    load("bare");
    step();
    EXPECT_TRUE(log.contains("level HUD not built: HudTargets.gui is missing"));
    EXPECT_EQ(find("hud"), nullptr);
}

TEST_F(LevelSceneTest, FirstPlayEverPutsOneSoldierBeforeThePlayerAtTheTutorialPlaces) {
    open_level(1, false);
    ASSERT_EQ(enemies().size(), 1u);
    // The two tutorial places share x and y and lie 24 units apart along z, from -38 to -14.
    EXPECT_EQ(player().position(), (Vec3{0, 0, -38}));
    EXPECT_EQ(enemies()[0]->position(), (Vec3{0, 0, -14}));
    // Time stands still behind the start panel.
    EXPECT_FLOAT_EQ(world().clock().time_scale(), 0.f);
    tap("start_panel/window/start");
    EXPECT_EQ(prefs().get_int("TutFirstLevel"), 1);
    EXPECT_TRUE(active("tutorial/first"));
    EXPECT_TRUE(active("hud/joystick"));
    EXPECT_FALSE(active("hud/fire"));
}

TEST_F(LevelSceneTest, ANormalStartSpawnsTheFirstWaveInsideTheMissionsBand) {
    open_level(5, true);  // two waves of 4 and 5, between 12 and 60 units away
    auto first = enemies();
    ASSERT_EQ(first.size(), 4u);
    // The soldiers are already placed before the start is tapped, but none may attack yet. The
    // same references are checked again after the tap, which must release the soldiers already
    // standing there.
    for (const ObjectRef& e : first) {
        float d = distance(e->position(), player().position());
        EXPECT_GE(d, 12.f);
        EXPECT_LE(d, 60.f);
        EXPECT_FALSE(e->get_component<EnemyAI>()->attack_allowed);
    }
    tap("start_panel/window/start");
    EXPECT_FLOAT_EQ(world().clock().time_scale(), 1.f);
    for (const ObjectRef& e : first) EXPECT_TRUE(e->get_component<EnemyAI>()->attack_allowed);
    // Hunting is checked after a wait, unlike attack_allowed, which is expected right after the
    // tap.
    step_seconds(2.1);
    for (const ObjectRef& e : first) EXPECT_TRUE(e->get_component<EnemyAI>()->hunt);
}

TEST_F(LevelSceneTest, TheMissionsSoldierFactorsShapeTheSoldiersItFields) {
    struct Case {
        const char* name;
        float accuracy, damage, reaction;  // the mission's factors
    };
    // In the second case the accuracy factor of 10 drives the product over the limit: a template
    // accuracy of 0.3 would give 3, and the expected value is cut to 1.
    const Case cases[] = {
        {"gentler", 0.5f, 0.5f, 3.f},
        {"sharper, a hit never more than certain", 10.f, 2.f, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<EnemyConfig> templates;
        open_level(5, true, [&](GameConfig& config) {
            // The levels are indexed by mission number here: entry 5 is the mission that
            // open_level starts, and entry 4 belongs to another one.
            config.levels[5].soldier_accuracy = c.accuracy;
            config.levels[5].soldier_damage = c.damage;
            config.levels[5].soldier_reaction = c.reaction;
            config.levels[4].soldier_damage = 7.f;  // another mission's factors stay its own
            // Kept as the unscaled base. The factors sit in the level entries, so these templates
            // still hold the plain values to multiply.
            templates = config.enemies;
        });
        ASSERT_FALSE(enemies().empty());
        for (const ObjectRef& e : enemies()) {
            const EnemyTemplate& fielded = e->get_component<EnemyAI>()->stats;
            // A fielded soldier is traced back to its template by name, so the template names need
            // to be distinct.
            auto from = std::find_if(templates.begin(), templates.end(),
                                     [&](const EnemyConfig& t) { return t.stats.name == fielded.name; });
            ASSERT_NE(from, templates.end()) << fielded.name;
            EXPECT_FLOAT_EQ(fielded.accuracy, std::min(1.f, from->stats.accuracy * c.accuracy));
            EXPECT_FLOAT_EQ(fielded.damage, from->stats.damage * c.damage);
            EXPECT_FLOAT_EQ(fielded.reaction_time, from->stats.reaction_time * c.reaction);
            // Hit points have no mission factor and must come through unchanged.
            EXPECT_FLOAT_EQ(fielded.hit_points, from->stats.hit_points);
        }
    }
}

// The same event is sent twice: behind the start panel it must open nothing, and during play it
// must stop the clock, forbid attacks and show the pause panel. Resuming has to bring back both
// the clock and the in-game items.
TEST_F(LevelSceneTest, LosingTheFocusDuringPlayPausesThroughThePausePanel) {
    open_level(3, true);
    world().application_pause(true);
    EXPECT_FALSE(active("pause_panel")) << "nothing to pause behind the start panel";
    tap("start_panel/window/start");
    world().application_pause(true);
    step();
    EXPECT_TRUE(active("pause_panel"));
    EXPECT_FLOAT_EQ(world().clock().time_scale(), 0.f);
    for (const ObjectRef& e : enemies()) EXPECT_FALSE(e->get_component<EnemyAI>()->attack_allowed);
    tap("pause_panel/window/resume");
    EXPECT_FLOAT_EQ(world().clock().time_scale(), 1.f);
    EXPECT_TRUE(active("hud_items/ingame_penel"));
}

TEST_F(LevelSceneTest, KeysPressTheButtonsTheyStandFor) {
    open_level(3, true);
    world().input().key_event(Key::Enter, true);
    step();
    // Enter is released, with a step of its own, before Escape goes down, so the two presses stay
    // separate.
    world().input().key_event(Key::Enter, false);
    step();
    EXPECT_FALSE(active("start_panel"));
    world().input().key_event(Key::Escape, true);
    step();
    EXPECT_TRUE(active("pause_panel"));
}

TEST_F(LevelSceneTest, TabCapturesTheMouseForPlayAndAPauseLetsItGo) {
    open_level(3, true);
    // Press and release each get a step, so the scene sees both states of the key in different
    // frames.
    auto press = [&](Key key) {
        world().input().key_event(key, true);
        step();
        world().input().key_event(key, false);
        step();
    };
    press(Key::Tab);
    EXPECT_FALSE(world().input().pointer_capture()) << "not behind the start panel";
    tap("start_panel/window/start");
    press(Key::Tab);
    EXPECT_TRUE(world().input().pointer_capture());
    // The capture is held in two places, the input and the player's controller. Both must change
    // together, when it is taken and when the pause drops it.
    EXPECT_TRUE(player().get_component<PlayerController>()->pointer_captured);
    press(Key::Escape);
    EXPECT_TRUE(active("pause_panel"));
    EXPECT_FALSE(world().input().pointer_capture());
    EXPECT_FALSE(player().get_component<PlayerController>()->pointer_captured);
}

// If Q switched directly and also through the button, two switches with two weapons would end on
// the first one again, and the check against the index before would fail.
TEST_F(LevelSceneTest, QSwitchesWeaponsOnceThroughTheWeaponButton) {
    open_level(3, true);
    tap("start_panel/window/start");
    auto& manager = *player().get_component<WeaponManager>();
    int before = manager.current_index();
    world().input().key_event(Key::Q, true);
    step();
    world().input().key_event(Key::Q, false);
    step();
    EXPECT_NE(manager.current_index(), before);
    world().input().key_event(Key::Q, true);
    step();
    EXPECT_EQ(manager.current_index(), before) << "two owned weapons: a second press comes back";
}

// Works without open_level because the weapon number and its clip upgrade must be stored between
// making the world and loading the scene.
TEST_F(LevelSceneTest, TheSelectedWeaponsStoredUpgradesReachItsClip) {
    make_world();
    game_data& loadout = game_data::Instance(world());
    loadout.set_ist_weapon_no(1);
    // A new run: the armory was not opened, the loadout data holds its first values.
    prefs().set_int("weapon_1_clipsize", 3);
    std::string error;
    auto config =
        load_game_config(std::filesystem::path(HOLDOUT_TEST_DATA) / "game.json", std::nullopt, &error);
    ASSERT_TRUE(config);
    // The world was made without the shipped data, so the scenes are registered with it here,
    // before the load.
    register_game_scenes(world(), *config);
    load(kLevelScene);
    step();
    // Weapon number 1 is entry 0 in both lists. The clip only has to exceed the configured size,
    // so the test does not depend on how much an upgrade adds.
    Weapon* rifle = player().get_component<WeaponManager>()->weapons[0].get();
    EXPECT_GT(rifle->clip_capacity(), config->weapons[0].stats.clip_size);
}

}  // namespace
}  // namespace holdout::test
