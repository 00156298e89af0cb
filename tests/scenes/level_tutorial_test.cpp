// The real level scene as a newcomer meets it: the start panel's briefing, the two tutorials
// (pause, hints that clear and hide, the weapon switch), nothing spent before the start, and
// automatic fire after the window changes size.

#include "game_fixture.h"
#include "level/enemy_wave_system.h"
#include "level/game_manager.h"
#include "platform/engine/mesh.h"
#include "platform/shooter/enemy_damage.h"
#include "platform/shooter/player_controller.h"
#include "platform/shooter/weapon_manager.h"

namespace holdout::test {
namespace {

// How far along the tutorials the player is when the level opens.
enum class Play { FirstEver, Second, Later };

// Gives failure messages a readable name for the play. The return after the switch serves a value
// outside the enumerators.
const char* name_of(Play play) {
    switch (play) {
        case Play::FirstEver:
            return "first play ever";
        case Play::Second:
            return "second play";
        case Play::Later:
            return "tutorials done";
    }
    return "";
}

// Opens a mission at a chosen point of the tutorials and offers the gestures a newcomer makes: key
// presses, drags and waiting for a hint. The fixtures below derive from it only to add a
// parameter, so they all share the same opening, which ends with the start panel still up.
class LevelTutorialTest : public GameTest {
  protected:
    void open_level(int mission, Play play) {
        std::string error;
        auto config =
            load_game_config(std::filesystem::path(HOLDOUT_TEST_DATA) / "game.json", std::nullopt, &error);
        ASSERT_TRUE(config) << error;
        make_world(*config);
        // The play is expressed by two stored flags: FirstEver sets neither, Second sets the first
        // and Later sets both. They are written before the load, as the level opens differently
        // depending on them.
        if (play != Play::FirstEver) prefs().set_int("TutFirstLevel", 1);
        if (play == Play::Later) prefs().set_int("TutSecondLevel", 1);
        GameManager::level_no = mission;
        load(kLevelScene);
        step();
    }
    SceneObject& player() { return *world().find_with_tag("Player"); }
    PlayerController& controller() { return *player().get_component<PlayerController>(); }
    WeaponManager& weapons() { return *player().get_component<WeaponManager>(); }
    // Key down and key up each get a step, so a press is seen as held for one frame and then
    // released.
    void press(Key key) {
        world().input().key_event(key, true);
        step();
        world().input().key_event(key, false);
        step();
    }
    // Drags a finger from the middle of an object by `offset` pixels and holds it there.
    void drag(const std::string& path, Vec2 offset, double hold_seconds) {
        SceneObject* o = find(path);
        ASSERT_NE(o, nullptr) << path;
        // The rectangle's centre is in canvas units and must be turned into screen pixels, the
        // unit of the touches and of the offset.
        Vec2 from = canvas_to_screen(world(), ui_rect(*o)->center());
        world().input().touch_down(3, from);
        step();
        // Six moves with a step each make this a drag and not a jump: an offset of 260 pixels
        // travels about 43 per step.
        for (int i = 1; i <= 6; ++i) {
            world().input().touch_move(3, from + offset * (static_cast<float>(i) / 6.f));
            step();
        }
        // The finger rests at the full offset for this time, which keeps a stick pushed over. Zero
        // seconds lifts it straight after the last move.
        step_seconds(hold_seconds);
        world().input().touch_up(3, from + offset);
        step();
    }
    // Steps frame by frame, counting 60 to the second, and stops as soon as the object shows: 15
    // seconds allow 900 steps. The last check after the loop covers an object that appears in the
    // final step, and with zero seconds it is the only check.
    bool wait_until_active(const std::string& path, double seconds) {
        for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) {
            if (active(path)) return true;
            step();
        }
        return active(path);
    }
};

// ---- The start panel ----

struct BriefingCase {
    int mission;
    Play play;
    // The whole text of the label, compared exactly, so a changed wording must be changed here
    // too.
    const char* enemies;
};

class StartPanelBriefingTest : public LevelTutorialTest,
                               public ::testing::WithParamInterface<BriefingCase> {};

TEST_P(StartPanelBriefingTest, TheStartPanelCountsTheSoldiersThisPlayBrings) {
    const BriefingCase& c = GetParam();
    open_level(c.mission, c.play);
    EXPECT_EQ(text("start_panel/window/enemies"), c.enemies) << name_of(c.play);
}

INSTANTIATE_TEST_SUITE_P(Plays, StartPanelBriefingTest,
                         ::testing::Values(BriefingCase{1, Play::FirstEver,
                                                        "Enemies expected: 1"},  // the tutorial soldier
                                           BriefingCase{1, Play::Later, "Enemies expected: 3"},
                                           // the tutorial soldier stands in for the wave of 4
                                           BriefingCase{4, Play::FirstEver, "Enemies expected: 6"},
                                           BriefingCase{4, Play::Second, "Enemies expected: 9"}));

// ---- Pause in the tutorials ----

enum class PauseBy { TutorialButton, EscapeKey, FocusLoss };

struct TutorialPauseCase {
    Play play;
    const char* tutorial;  // the part of the tutorial that shows
    PauseBy by;
};

class TutorialPauseTest : public LevelTutorialTest,
                          public ::testing::WithParamInterface<TutorialPauseCase> {};

TEST_P(TutorialPauseTest, EitherTutorialPausesAndComesBackAfterTheResume) {
    const TutorialPauseCase& c = GetParam();
    // Mission 1 is used for both plays: the stored flags, not the mission number, decide which
    // tutorial shows.
    open_level(1, c.play);
    tap("start_panel/window/start");
    ASSERT_TRUE(active(c.tutorial));
    ASSERT_FALSE(active("hud/pause")) << "the tutorial hides the play-time pause button";
    switch (c.by) {
        case PauseBy::TutorialButton:
            tap("tutorial/pause");
            break;
        case PauseBy::EscapeKey:
            press(Key::Escape);
            break;
        case PauseBy::FocusLoss:
            world().application_pause(true);
            // The focus event is sent straight to the world, so it needs a step of its own here,
            // while press already contains its steps.
            step();
            break;
    }
    EXPECT_TRUE(active("pause_panel"));
    EXPECT_FLOAT_EQ(world().clock().time_scale(), 0.f);
    EXPECT_FALSE(active(c.tutorial)) << "no hint shows over the pause panel";
    EXPECT_FALSE(active("tutorial/pause"));

    tap("pause_panel/window/resume");
    EXPECT_FLOAT_EQ(world().clock().time_scale(), 1.f);
    // The hint and the tutorial's own pause button were both hidden by the pause, and both must
    // return, or the player could not pause a second time from the screen.
    EXPECT_TRUE(active(c.tutorial));
    EXPECT_TRUE(active("tutorial/pause"));
}

// Both tutorials are paired with each of the three ways to pause, because each tutorial has its
// own part to hide and show again.
INSTANTIATE_TEST_SUITE_P(
    Ways, TutorialPauseTest,
    ::testing::Values(TutorialPauseCase{Play::FirstEver, "tutorial/first", PauseBy::TutorialButton},
                      TutorialPauseCase{Play::FirstEver, "tutorial/first", PauseBy::EscapeKey},
                      TutorialPauseCase{Play::FirstEver, "tutorial/first", PauseBy::FocusLoss},
                      TutorialPauseCase{Play::Second, "tutorial/second", PauseBy::TutorialButton},
                      TutorialPauseCase{Play::Second, "tutorial/second", PauseBy::EscapeKey},
                      TutorialPauseCase{Play::Second, "tutorial/second", PauseBy::FocusLoss}));

// ---- The first tutorial's hints ----

TEST_F(LevelTutorialTest, EachFirstTutorialHintGoesWhenItsStepIsDone) {
    // The hints follow one another, so the steps must be done in this order: walking clears the
    // joystick hint and brings the look hint, and looking around clears that one. The fire hint
    // waits for the soldier to spot the player.
    open_level(1, Play::FirstEver);
    tap("start_panel/window/start");
    EXPECT_TRUE(active("tutorial/first/joystick_hint"));
    EXPECT_FALSE(active("tutorial/first/look_hint"));

    drag("hud/joystick", {0.f, 80.f}, 0.2);  // a short walk forward
    EXPECT_FALSE(active("tutorial/first/joystick_hint"));
    EXPECT_TRUE(active("tutorial/first/look_hint"));

    // No hold is needed, as the look hint goes by the turning itself.
    drag("hud/look_area", {260.f, 0.f}, 0.f);
    EXPECT_FALSE(active("tutorial/first/look_hint"));

    ASSERT_TRUE(wait_until_active("tutorial/first/fire_hint", 15.0))
        << "the soldier never spotted the player";
    // Fire is held through the controller and not through the button, for two steps, then let go.
    controller().set_fire_held(true);
    step(2);
    controller().set_fire_held(false);
    step();
    EXPECT_FALSE(active("tutorial/first/fire_hint"));
    step_seconds(1.0);
    // Checked again a second later, since the soldier may still be in sight and could bring the
    // hint back.
    EXPECT_FALSE(active("tutorial/first/fire_hint")) << "a hint that went stays gone";
}

TEST_F(LevelTutorialTest, TheTutorialHidesUnderTheResultForGood) {
    open_level(1, Play::FirstEver);
    tap("start_panel/window/start");
    ASSERT_TRUE(active("tutorial/first/joystick_hint"));
    // The mission is won by killing its soldiers with far more damage than they can take, so the
    // normal way to the result is followed.
    for (const ObjectRef& soldier : world().find_all_with_tag("Flesh"))
        soldier->get_component<EnemyDamage>()->apply_damage(10000.f, false);
    step_seconds(1.5);
    ASSERT_TRUE(active("level_success_panel"));
    EXPECT_FALSE(active("tutorial/first"));
    EXPECT_FALSE(active("tutorial/pause"));
}

TEST_F(LevelTutorialTest, TheTutorialHidesUnderTheStoreAndReturnsAfter) {
    open_level(1, Play::FirstEver);
    // With no air strikes left, the button opens the store instead of calling a strike. The count
    // is stored after the level has opened, so the message is sent to make the game's interface
    // read it again.
    prefs().set_int("air_strike_count", 0);
    world().find_with_tag("ingamegui")->send_message("refresh_values");
    tap("start_panel/window/start");
    tap("hud_items/ingame_penel/air_strike");
    ASSERT_TRUE(active("store_panel"));
    EXPECT_FALSE(active("tutorial/first"));
    tap("store_panel/window/back");
    EXPECT_TRUE(active("tutorial/first"));
}

// ---- The second tutorial's switch ----

enum class SwitchBy { WeaponButton, QKey };

class SecondTutorialSwitchTest : public LevelTutorialTest, public ::testing::WithParamInterface<SwitchBy> {};

// The switch must change the weapon without landing on the knife, in the hand and in the stored
// choice alike. It must also end the tutorial: the hint goes, the normal pause button comes back
// and the flag is stored, so the next play counts as Later.
TEST_P(SecondTutorialSwitchTest, TheSwitchItAsksForLandsOnAGunAndIsStoredSo) {
    open_level(2, Play::Second);
    tap("start_panel/window/start");
    ASSERT_TRUE(active("tutorial/second"));
    ASSERT_FALSE(weapons().current()->is_knife());
    // Play begins with a gun in hand, so a new index together with the knife check proves that a
    // second gun was reached.
    const int before = weapons().current_index();
    if (GetParam() == SwitchBy::WeaponButton)
        tap("hud/weapon_switch");
    else
        press(Key::Q);
    ASSERT_NE(weapons().current(), nullptr);
    EXPECT_NE(weapons().current_index(), before) << "the switch changed the weapon";
    EXPECT_FALSE(weapons().current()->is_knife());
    // The stored value is used as an index into the weapon list, so it is checked against the
    // list's size before the lookup.
    const int stored = prefs().get_int("MyWeapon");
    ASSERT_LT(stored, static_cast<int>(weapons().weapons.size()));
    EXPECT_FALSE(weapons().weapons[static_cast<size_t>(stored)]->is_knife())
        << "the weapon drawn first next time";
    EXPECT_FALSE(active("tutorial/second"));
    EXPECT_TRUE(active("hud/pause"));
    EXPECT_EQ(prefs().get_int("TutSecondLevel"), 1);
}

INSTANTIATE_TEST_SUITE_P(Ways, SecondTutorialSwitchTest,
                         ::testing::Values(SwitchBy::WeaponButton, SwitchBy::QKey));

TEST_F(LevelTutorialTest, OnlyThePlayThatTeachesTheSwitchIsLentAGun) {
    open_level(2, Play::Later);
    // Knives are left out of the count, since the question is whether a second gun was lent. The
    // same mission is opened as in the switch test, but with both tutorials done.
    int guns_owned = 0;
    for (const Ref<Weapon>& w : weapons().weapons)
        if (w->owned && !w->is_knife()) ++guns_owned;
    EXPECT_EQ(guns_owned, 1) << "the rifle alone, until a gift comes";
}

// ---- Nothing before the start ----

enum class ItemPress { FKey, HKey, AirStrikeButton, MedKitButton };

class BeforeTheStartTest : public LevelTutorialTest, public ::testing::WithParamInterface<ItemPress> {};

TEST_P(BeforeTheStartTest, ItemsAreNotSpentBehindTheStartPanel) {
    open_level(3, Play::Later);
    // Without the damage a med kit might be refused for full health, and the test would pass for
    // the wrong reason.
    controller().apply_damage(50.f);  // low enough for a med kit
    step();
    const int strikes = prefs().get_int("air_strike_count");
    const int kits = prefs().get_int("medic_pack_count");
    // There must be something to spend. With a count of zero, an unchanged count would prove
    // nothing.
    ASSERT_GT(strikes, 0);
    ASSERT_GT(kits, 0);
    switch (GetParam()) {
        case ItemPress::FKey:
            press(Key::F);
            break;
        case ItemPress::HKey:
            press(Key::H);
            break;
        case ItemPress::AirStrikeButton:
            // The press goes to the button component itself and not through a touch on the screen,
            // so the item's own handling has to refuse it.
            find("hud_items/ingame_penel/air_strike")->get_component<Button>()->press();
            break;
        case ItemPress::MedKitButton:
            find("hud_items/ingame_penel/medic_kit")->get_component<Button>()->press();
            break;
    }
    step();
    EXPECT_EQ(prefs().get_int("air_strike_count"), strikes);
    EXPECT_EQ(prefs().get_int("medic_pack_count"), kits);
    // A refused press must not lead to the store either, which is where an empty item would send
    // the player.
    EXPECT_FALSE(active("store_panel"));
    EXPECT_TRUE(active("start_panel"));
    tap("start_panel/window/start");
    // The refused press must leave the start working, so the clock has to run after the tap.
    EXPECT_FLOAT_EQ(world().clock().time_scale(), 1.f) << "the start still starts";
}

INSTANTIATE_TEST_SUITE_P(Presses, BeforeTheStartTest,
                         ::testing::Values(ItemPress::FKey, ItemPress::HKey, ItemPress::AirStrikeButton,
                                           ItemPress::MedKitButton));

// ---- Automatic fire ----

TEST_F(LevelTutorialTest, AutomaticFireHitsTheSoldierUnderTheCrosshairAfterAResize) {
    open_level(3, Play::Later);
    tap("start_panel/window/start");
    step();
    // The size changes after play has begun, and a step passes before anything is aimed, so a
    // centre remembered from the old size would show up here.
    world().input().set_screen_size({1920.f, 1080.f});
    step();
    SceneObject* eye = world().main_camera();
    ASSERT_NE(eye, nullptr);
    Vec3 origin, direction;
    // The ray goes through {960, 540}, the centre of the new 1920 by 1080 screen, where the
    // crosshair now is.
    eye->get_component<Camera>()->screen_ray({960.f, 540.f}, {1920.f, 1080.f}, origin, direction);
    auto soldiers = world().find_all_with_tag("Flesh");
    ASSERT_FALSE(soldiers.empty());
    Vec3 ahead = origin + direction * 4.f;
    // The soldier is put 4 units along the ray but keeps the player's height, so it stands on the
    // player's level instead of hanging at the height of the eye.
    soldiers[0]->set_position({ahead.x, player().position().y, ahead.z});
    Weapon* gun = weapons().current();
    ASSERT_NE(gun, nullptr);
    // Read after the soldier is in place and before the steps. No fire input is given, so a
    // smaller clip afterwards can only come from automatic fire.
    const int clip = gun->ammo_in_clip();
    step(3);
    EXPECT_LT(gun->ammo_in_clip(), clip) << "automatic fire aimed at the old screen centre";
}

}  // namespace
}  // namespace holdout::test
