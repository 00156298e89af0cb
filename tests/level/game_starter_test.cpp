// The start of a mission: the player's place, the first wave or the tutorial enemy, the frozen
// start panel, the start button, the two tutorials, owned weapons, the level-start ad, and the
// fixed start and escorts of escape missions.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "level/array_start_pos.h"
#include "level_fixture.h"
#include "platform/engine/log.h"
#include "progress/prefs_keys.h"

namespace holdout::test {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

// The controls the tutorials hide and show. active_controls() reports them in this order, so a
// full list can be compared with the array directly.
constexpr const char* kControls[] = {"fire_button", "joystick",    "weapon_switch_button", "pause_button",
                                     "zoom_button", "jump_button", "crouch_button"};

LevelSetup ring_of_points() {
    LevelSetup setup;
    // The points form a straight row, x = 0, 20, … 140 at z = 30.
    for (int i = 0; i < 8; ++i) setup.spawn_points.push_back({20.f * static_cast<float>(i), 0.f, 30.f});
    setup.levels = {LEVELS{}, waves_of({4, 5})};
    return setup;
}

// Works on the loaded scene by object paths. Most tests share one course: set the stored tutorial
// keys, load, step a frame, press start and compare which panels and controls are active.
class GameStarterTest : public LevelTest {
  protected:
    bool active(const std::string& path) { return object(path).active_self(); }
    std::vector<std::string> active_controls() {
        std::vector<std::string> out;
        for (const char* c : kControls)
            if (active(c)) out.push_back(c);
        return out;
    }
};

TEST_F(GameStarterTest, ANormalStartPlacesThePlayerOnASpawnPointBehindAFrozenStartPanel) {
    // Both keys have to be stored before the load: the first one decides between a wave and the
    // tutorial enemy, the second between all controls and the weapon switch alone.
    prefs().set_int(keys::kTutFirstLevel, 1);
    prefs().set_int(keys::kTutSecondLevel, 1);
    load_level(ring_of_points());
    EXPECT_TRUE(active("start_panel"));
    EXPECT_FALSE(active("gameplay_canvas"));
    EXPECT_TRUE(player().active_self());
    // The clock stands still behind the panel until start_the_game sets the scale back to 1.
    EXPECT_EQ(world().clock().time_scale(), 0.f);
    step();
    EXPECT_FALSE(active("player/fps_player"));

    // Which point is taken is left open, so the test searches for the one under the player. The
    // ASSERT must stay ahead of the rotation check, which reads through the pointer.
    const SceneObject* spot = nullptr;
    for (const ObjectRef& p : starter().SpawningPoints)
        if (p->position() == player().position()) spot = p.get();
    ASSERT_NE(spot, nullptr) << "the player stands on a spawn point";
    EXPECT_EQ(player().rotation(), spot->rotation());
    EXPECT_EQ(wave().size(), 4u);

    starter().start_the_game();
    EXPECT_EQ(world().clock().time_scale(), 1.f);
    EXPECT_FALSE(active("start_panel"));
    EXPECT_TRUE(active("gameplay_canvas"));
    EXPECT_TRUE(active("player/fps_player"));
    EXPECT_EQ(recorder("start_panel").count("StopBannerCheck"), 1);
    for (SceneObject* e : wave()) EXPECT_TRUE(enemy_ai_of(*e)->attack_allowed);
    EXPECT_THAT(active_controls(), ElementsAreArray(kControls)) << "no tutorial once both are done";

    // 1.9 s and then 2.1 s after the start enclose the 2 s at which the hunt begins.
    step_seconds(1.9);
    EXPECT_FALSE(enemy_ai_of(*wave().front())->hunt);
    step_seconds(0.2);
    for (SceneObject* e : wave()) EXPECT_TRUE(enemy_ai_of(*e)->hunt);
}

TEST_F(GameStarterTest, TheFirstPlayEverFacesOneEnemyWithTheFirstTutorial) {
    // No key is stored, which is what marks the first play. Player and enemy then stand at their
    // two fixed places and not on spawn points.
    load_level(ring_of_points());
    step();
    EXPECT_EQ(player().position(), object("first_level_pos").position());
    EXPECT_EQ(player().rotation(), object("first_level_pos").rotation());
    ASSERT_EQ(living_soldiers().size(), 1u);
    SceneObject& enemy = *living_soldiers().front();
    EXPECT_EQ(enemy.position(), object("enemy_first_level_pos").position());
    EXPECT_EQ(enemy.rotation(), object("enemy_first_level_pos").rotation());

    starter().start_the_game();
    // The default of -1 keeps a missing key apart from a stored value.
    EXPECT_EQ(prefs().get_int(keys::kTutFirstLevel, -1), 1) << "stored at the start press";
    EXPECT_FALSE(prefs().has_key(keys::kTutSecondLevel));
    // The player can only move at first; the fire button follows later with its own hint.
    EXPECT_THAT(active_controls(), ElementsAre("joystick"));
    EXPECT_TRUE(active("tutorial_main"));
    EXPECT_TRUE(active("tut_first_level"));
    EXPECT_FALSE(active("tut_second_level"));
    EXPECT_TRUE(active("joystick_panel"));
    EXPECT_FALSE(active("fire_panel"));
    EXPECT_EQ(starter().EnemySpawned, ObjectRef(enemy));
    EXPECT_TRUE(enemy_ai_of(enemy)->attack_allowed);

    // Longer than the 2 s after which a normal wave would be hunting.
    step_seconds(3.0);
    EXPECT_FALSE(enemy_ai_of(enemy)->hunt) << "the tutorial enemy is never sent to hunt";
}

TEST_F(GameStarterTest, TheFireHintAppearsOnceTheTutorialEnemyHasBegunItsAttack) {
    load_level(ring_of_points());
    step();
    starter().start_the_game();
    // Ten frames without a found target must not bring up the hint.
    step(10);
    EXPECT_FALSE(active("fire_button"));
    EXPECT_FALSE(active("fire_panel"));

    SceneObject& enemy = *starter().EnemySpawned;
    // Set by hand, so the test does not depend on how the enemy finds its target. The next frame
    // swaps the joystick hint for the fire hint, and the starter gives up its reference to the
    // enemy.
    enemy_ai_of(enemy)->target_found = true;
    step();
    EXPECT_FALSE(active("joystick_panel"));
    EXPECT_TRUE(active("fire_panel"));
    EXPECT_TRUE(active("fire_button"));
    EXPECT_FALSE(starter().EnemySpawned.exists());

    // Hidden by hand: if the starter still reacted to the attacking enemy, the next frame would
    // show the panel again.
    object("fire_panel").set_active(false);
    step();
    EXPECT_FALSE(active("fire_panel")) << "the hint is shown once";
}

TEST_F(GameStarterTest, TheSecondTutorialLeavesOnlyTheWeaponSwitchUntilItIsUsed) {
    // The first tutorial is done and the second is not, so a normal wave comes together with the
    // weapon switch lesson.
    prefs().set_int(keys::kTutFirstLevel, 1);
    load_level(ring_of_points());
    step();
    starter().start_the_game();
    EXPECT_THAT(active_controls(), ElementsAre("weapon_switch_button"));
    EXPECT_TRUE(active("tutorial_main"));
    EXPECT_TRUE(active("tut_second_level"));
    EXPECT_FALSE(active("tut_first_level"));

    // Ends the lesson: all controls return, the tutorial panel closes and the key is stored.
    starter().WeaponSitched();
    EXPECT_THAT(active_controls(), ElementsAreArray(kControls));
    EXPECT_FALSE(active("tutorial_main"));
    EXPECT_EQ(prefs().get_int(keys::kTutSecondLevel, -1), 1);

    // With one control off, a second call that ran the end of the lesson again would be seen, as
    // it would switch the button back on.
    object("fire_button").set_active(false);
    starter().WeaponSitched();
    EXPECT_FALSE(active("fire_button")) << "a switch after the tutorial changes nothing";
}

TEST_F(GameStarterTest, TheSecondTutorialRunsAgainWhenThePlayerNeverSwitched) {
    prefs().set_int(keys::kTutFirstLevel, 1);
    load_level(ring_of_points());
    step();
    starter().start_the_game();
    step();

    // Loads the mission again without a weapon switch in between. The second tutorial is stored
    // only by the switch, unlike the first, which is stored at the start press.
    ASSERT_TRUE(world().scenes().load("1"));
    step();
    starter().start_the_game();
    EXPECT_THAT(active_controls(), ElementsAre("weapon_switch_button"));
    EXPECT_TRUE(active("tut_second_level"));
}

TEST_F(GameStarterTest, ASecondStartPressRepeatsNothing) {
    prefs().set_int(keys::kTutFirstLevel, 1);
    prefs().set_int(keys::kTutSecondLevel, 1);
    load_level(ring_of_points());
    step();
    starter().start_the_game();
    kill(*wave().front());
    ASSERT_EQ(waves().TotalEnemiesSpawned, 3);
    // Time scale, canvas and fire button are set to the opposite of what a start leaves behind, so
    // a repeated start would change them back.
    world().clock().set_time_scale(0.f);
    object("gameplay_canvas").set_active(false);
    object("fire_button").set_active(false);

    starter().start_the_game();
    EXPECT_EQ(world().clock().time_scale(), 0.f);
    EXPECT_EQ(waves().TotalEnemiesSpawned, 3);
    EXPECT_FALSE(active("gameplay_canvas"));
    EXPECT_FALSE(active("fire_button"));
    EXPECT_FALSE(active("start_panel"));
}

// `gift_keys` holds the numbers n of the stored keys, and `owned` the expected ownership of all
// weapons after the load.
struct GiftCase {
    const char* name;
    std::vector<bool> owned_by_scene;
    std::vector<int> gift_keys;
    std::vector<bool> owned;

    friend void PrintTo(const GiftCase& c, std::ostream* os) { *os << c.name; }
};

class OwnedWeaponsTest : public GameStarterTest, public ::testing::WithParamInterface<GiftCase> {};

TEST_P(OwnedWeaponsTest, GiftKeysMarkTheWeaponsOfTheirMissions) {
    const GiftCase& c = GetParam();
    // The keys have to be stored before the load, because the weapons are checked right after it,
    // without a frame in between.
    for (int n : c.gift_keys) prefs().set_int(keys::gift_weapon(n), 1);
    prefs().set_int(keys::kTutFirstLevel, 1);
    LevelSetup setup = ring_of_points();
    setup.weapons_owned = c.owned_by_scene;
    load_level(setup);
    std::vector<bool> owned;
    for (const Ref<Weapon>& w : starter().WeaponsAvailable) owned.push_back(w->owned);
    EXPECT_EQ(owned, c.owned);
}

// Key n marks the weapon at index n, so key 3 needs an array of at least four. Key 0 is skipped
// although index 0 exists, and 2 and 9 fall outside an array of two. Without keys, what the scene
// marks as owned stays owned.
INSTANTIATE_TEST_SUITE_P(
    Keys, OwnedWeaponsTest,
    ::testing::Values(
        GiftCase{"key_3_marks_entry_3", {false, false, false, false}, {3}, {false, false, false, true}},
        GiftCase{"key_0_has_no_effect", {false, false, false}, {0}, {false, false, false}},
        GiftCase{"key_beyond_the_array_is_ignored", {false, false}, {1, 2, 9}, {false, true}},
        GiftCase{"ownership_is_never_cleared", {true, true, false}, {}, {true, true, false}}),
    [](const auto& info) { return std::string(info.param.name); });

struct AdCase {
    const char* name;
    int level;
    bool ads_object;
    // Only the length is compared, with the number of matching log lines; an empty list means that
    // no ad may be requested.
    std::vector<int> requests;

    friend void PrintTo(const AdCase& c, std::ostream* os) { *os << c.name; }
};

class LevelStartAdTest : public GameStarterTest, public ::testing::WithParamInterface<AdCase> {};

TEST_P(LevelStartAdTest, MissionsAfterTheFirstRequestTheLevelStartInterstitial) {
    const AdCase& c = GetParam();
    GameManager::level_no = c.level;
    prefs().set_int(keys::kTutFirstLevel, 1);
    LevelSetup setup = ring_of_points();
    setup.ads_object = c.ads_object;
    // Fills the table up to index 9, so that mission 9 has an entry of its own. The two entries
    // already there stay as they are.
    setup.levels.resize(10, waves_of({2}));
    // Created before the load, so that a request made while the scene starts is caught too.
    LogCapture logs;
    load_level(setup);
    step(3);
    EXPECT_EQ(logs.count("Interstitial requested: LevelStartInterstitial (date check on)"),
              static_cast<int>(c.requests.size()));
}

INSTANTIATE_TEST_SUITE_P(
    Missions, LevelStartAdTest,
    ::testing::Values(AdCase{"mission_1_shows_none", 1, true, {}},
                      AdCase{"mission_2_requests_one", 2, true, {LevelStartInterstitial}},
                      AdCase{"mission_9_requests_one", 9, true, {LevelStartInterstitial}},
                      AdCase{"no_ad_object_requests_nothing", 4, false, {}}),
    [](const auto& info) { return std::string(info.param.name); });

class ArrayStartPosTest : public LevelTest {
  protected:
    // A scene with a player, a fixed start, three escort places and the component.
    array_start_pos& build(bool escape_mission, int escorts) {
        // The builder runs only when the scene is loaded, after this call has returned, so it
        // copies the two settings instead of holding references to them.
        world().scenes().register_scene("escape", [this, escape_mission, escorts](Scene& scene) {
            scene.create_object("player").set_tag("Player");
            SceneObject& start = scene.create_object("start");
            start.set_position({7.f, 1.f, -3.f});
            auto& component = scene.create_object("escape").add_component<array_start_pos>();
            component.player_start_pos = start;
            component.is_escape_mission = escape_mission;
            component.spwan_gentle_man_escape_mission = escorts;
            for (int i = 0; i < 3; ++i) {
                SceneObject& place = scene.create_object("escort_place_" + std::to_string(i));
                place.set_position({static_cast<float>(i), 0.f, 10.f});
                // Turned by 90 degrees on purpose: escorts() expects no rotation, so an escort
                // that took over the turn of its place would be noticed.
                place.set_rotation(Quat::euler(0.f, 90.f));
                component.gentle_man_pos_escape_mission.emplace_back(place);
            }
            // Makes a new tagged object on each call; the tag is how escorts() finds them.
            component.gentleman_prefab = [](Scene& s) -> SceneObject& {
                SceneObject& o = s.create_object("gentleman");
                o.set_tag("escort");
                return o;
            };
            component_ = &component;
        });
        // EXPECT and not ASSERT, because a fatal assertion can only be used in a function that
        // returns void.
        EXPECT_TRUE(world().scenes().load("escape"));
        return *component_.get();
    }
    // Gives the places in the order in which the scene lists the escorts, and checks their
    // rotation on the way.
    std::vector<Vec3> escorts() {
        std::vector<Vec3> out;
        for (const ObjectRef& o : world().find_all_with_tag("escort")) {
            EXPECT_EQ(o->rotation(), Quat::identity());
            out.push_back(o->position());
        }
        return out;
    }
    Ref<array_start_pos> component_;
};

TEST_F(ArrayStartPosTest, ThePlayerIsPutAtTheFixedStart) {
    // Not an escape mission and no escorts: the fixed start applies anyway, and already after the
    // load, without a frame.
    build(false, 0);
    EXPECT_EQ(world().find_with_tag("Player")->position(), (Vec3{7.f, 1.f, -3.f}));
}

TEST_F(ArrayStartPosTest, EscortsAppearOnePerFrameAtTheirPlacesUpToTheCount) {
    // Two escorts for three places, so the count and not the number of places sets the end.
    array_start_pos& component = build(true, 2);
    step(3);
    EXPECT_THAT(escorts(), IsEmpty()) << "nothing before spawn_gentle_man";
    // The call only opens the spawning; the first frame after it fills place 0 and the second
    // fills place 1.
    component.spawn_gentle_man();
    step();
    EXPECT_THAT(escorts(), ElementsAre(Vec3{0.f, 0.f, 10.f}));
    step();
    EXPECT_THAT(escorts(), ElementsAre(Vec3{0.f, 0.f, 10.f}, Vec3{1.f, 0.f, 10.f}));
    // Five more frames would be enough to fill the third place as well. The flag has to be down
    // again once the count is reached.
    step(5);
    EXPECT_EQ(escorts().size(), 2u);
    EXPECT_FALSE(component.yes_spawn);
}

TEST_F(ArrayStartPosTest, OnlyAnEscapeMissionSpawnsEscorts) {
    // The count is 2 and the spawn is asked for, so the mission kind alone is what holds the
    // escorts back.
    array_start_pos& component = build(false, 2);
    component.spawn_gentle_man();
    step(5);
    EXPECT_THAT(escorts(), IsEmpty());
}

}  // namespace
}  // namespace holdout::test
