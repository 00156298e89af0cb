// The controller in the real level, headless: its sticks, triggers and buttons play through the
// level's own controls, nothing acts behind the start panel, pulling it out pauses, and the
// on-screen controls step aside while it is in use.

#include <gmock/gmock.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "game_fixture.h"
#include "hud/pad_play_controls.h"
#include "level/game_manager.h"
#include "platform/engine/input.h"
#include "platform/engine/ui/pad_focus.h"
#include "platform/shooter/enemy_ai.h"
#include "platform/shooter/enemy_damage.h"
#include "platform/shooter/player_controller.h"
#include "platform/shooter/weapon.h"
#include "platform/shooter/weapon_manager.h"

namespace holdout::test {
namespace {

// Drives the level with pad events and checks the same weapon, player and prefs state that the
// on-screen controls change. open_quiet_level comes first: it stores the prefs, loads the level
// and connects the pad, and start_mission then taps the start panel away. Both end in note_start,
// so the start_ fields describe the moment from which a test measures. The last test needs no
// level and checks shape_stick against worked numbers.
class LevelControllerTest : public GameTest {
  protected:
    // Mission 3 with still, silent soldiers, two air strikes and two med kits; the start panel
    // still up.
    void open_quiet_level(const std::function<void(PrefsStore&)>& stored = {}) {
        // Comes first because one test may open the level many times, and static state such as
        // GameManager::level_no outlives a world.
        reset_run_state();
        std::string error;
        auto config =
            load_game_config(std::filesystem::path(HOLDOUT_TEST_DATA) / "game.json", std::nullopt, &error);
        ASSERT_TRUE(config) << error;
        make_world(*config);
        prefs().set_int("TutFirstLevel", 1);
        prefs().set_int("TutSecondLevel", 1);
        prefs().set_int("AutoShoot", 0);
        prefs().set_int("air_strike_count", 2);
        prefs().set_int("medic_pack_count", 2);
        // Runs after the defaults above, so a test can override them, and before the load, so the
        // scene starts with the test's values.
        if (stored) stored(prefs());
        GameManager::level_no = 3;
        load(kLevelScene);
        step();
        for (const ObjectRef& o : world().find_all_with_tag("Flesh"))
            if (auto* ai = o->get_component<EnemyAI>()) ai->set_enabled(false);
        // The pad is connected only once the scene is there, and the step lets the level notice it
        // before a test sends input.
        pad().pad_connection_event(true);
        step();
        note_start();
    }
    void start_mission() {
        tap("start_panel/window/start");
        step(10);  // the player settles on the ground
        // Noted again after the player has settled; otherwise the change in height on landing
        // would enter the jump check, which has a margin of just 0.05.
        note_start();
    }
    void note_start() {
        start_position = player().position();
        start_yaw = controller().yaw();
        start_pitch = controller().pitch();
    }
    Input& pad() { return world().input(); }
    // The step between down and up gives the button a frame in which it is held, and the one after
    // lets the release be seen.
    void press(PadButton b) {
        pad().pad_button_event(b, true);
        step();
        pad().pad_button_event(b, false);
        step();
    }
    void hold_axis(PadAxis axis, float value, double seconds) {
        pad().pad_axis_event(axis, value);
        step_seconds(seconds);
        // An axis keeps its last value until another event arrives, so letting go has to be sent
        // as a 0.
        pad().pad_axis_event(axis, 0.f);
        step();
    }
    SceneObject& player() { return *world().find_with_tag("Player"); }
    PlayerController& controller() { return *player().get_component<PlayerController>(); }
    Weapon& weapon() { return *controller().current_weapon(); }
    // Projects the ground movement on the way the player faces now. Walking backwards gives a
    // negative number, and a sidestep gives about 0.
    float walked_forward() {
        Vec3 moved = player().position() - start_position;
        Vec3 ahead = player().rotation() * Vec3{0, 0, 1};
        return moved.x * ahead.x + moved.z * ahead.z;
    }
    // Asks about the Graphic and not just the object, since a control can be hidden while its
    // object still works. A path with no object or no Graphic counts as not drawn.
    bool drawn(const std::string& path) {
        SceneObject* o = find(path);
        Graphic* g = o ? o->get_component<Graphic>() : nullptr;
        return g && g->is_active_and_enabled();
    }

    Vec3 start_position;
    float start_yaw = 0.f, start_pitch = 0.f;
};

TEST_F(LevelControllerTest, EveryStickTriggerAndButtonDoesWhatItsOnScreenControlDoes) {
    struct Case {
        const char* what;
        std::function<void()> act;
        std::function<void()> check;
    };
    // Built before any level exists: the lambdas hold this and look up the player and weapon when
    // they run. The loop below opens a new level for each case, so a case may leave a stick or
    // trigger held.
    const Case cases[] = {
        {"the left stick walks", [this] { hold_axis(PadAxis::LeftY, 1.f, 0.5); },
         [this] { EXPECT_GT(walked_forward(), 1.f); }},
        {"the right stick looks",
         [this] {
             pad().pad_axis_event(PadAxis::RightX, 1.f);
             pad().pad_axis_event(PadAxis::RightY, 1.f);
             step_seconds(0.3);
         },
         [this] {
             // Signed, unlike a check of the size alone: a stick pushed right must raise the yaw,
             // and one pushed up must raise the pitch.
             EXPECT_GT(controller().yaw() - start_yaw, 10.f);
             EXPECT_GT(controller().pitch() - start_pitch, 5.f) << "pushed up looks up";
         }},
        {"the right trigger fires", [this] { hold_axis(PadAxis::RightTrigger, 1.f, 0.5); },
         [this] { EXPECT_LT(weapon().ammo_in_clip(), weapon().clip_capacity() - 2); }},
        {"the left trigger zooms",
         [this] {
             // The trigger stays pulled, because the zoom is checked while it is held.
             pad().pad_axis_event(PadAxis::LeftTrigger, 1.f);
             step(3);
         },
         [this] { EXPECT_LT(weapon().field_of_view(), weapon().unzoomed_fov - 1.f); }},
        {"A jumps", [this] { press(PadButton::A); },
         [this] { EXPECT_GT(player().position().y, start_position.y + 0.05f); }},
        {"B ducks", [this] { press(PadButton::B); }, [this] { EXPECT_TRUE(controller().crouched()); }},
        {"X reloads",
         [this] {
             // The burst takes rounds out of the clip, so X has something to reload.
             hold_axis(PadAxis::RightTrigger, 1.f, 0.4);
             press(PadButton::X);
         },
         [this] { EXPECT_TRUE(weapon().is_reloading()); }},
        {"Y draws the next weapon", [this] { press(PadButton::Y); },
         [this] { EXPECT_NE(player().get_component<WeaponManager>()->current_index(), 0); }},
        {"the right shoulder calls an air strike", [this] { press(PadButton::RightShoulder); },
         [this] { EXPECT_EQ(prefs().get_int("air_strike_count"), 1); }},
        {"the left shoulder uses a med kit when hurt",
         [this] {
             controller().apply_damage(40.f);
             step();
             press(PadButton::LeftShoulder);
         },
         [this] { EXPECT_EQ(prefs().get_int("medic_pack_count"), 1); }},
        {"Back switches automatic fire on", [this] { press(PadButton::Back); },
         [this] { EXPECT_EQ(prefs().get_int("AutoShoot"), 1); }},
        {"Start pauses and resumes",
         [this] {
             press(PadButton::Start);
             // The pause can be seen only between the two presses, so it is checked here and not
             // in the check function.
             EXPECT_TRUE(active("pause_panel"));
             EXPECT_FLOAT_EQ(world().clock().time_scale(), 0.f);
             press(PadButton::Start);
         },
         [this] {
             EXPECT_FALSE(active("pause_panel"));
             EXPECT_FLOAT_EQ(world().clock().time_scale(), 1.f);
         }},
        {"B on the pause panel goes back to play, without a duck",
         [this] {
             press(PadButton::Start);
             // B means back on a panel and duck in play. The press closes the panel and its
             // release arrives afterwards, and neither may reach the player as a duck.
             press(PadButton::B);
         },
         [this] {
             EXPECT_FALSE(active("pause_panel"));
             EXPECT_FALSE(controller().crouched());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        open_quiet_level();
        start_mission();
        c.act();
        c.check();
    }
}

TEST_F(LevelControllerTest, InPlayTheMenuRingHasNothingToMarkSoAOnlyJumps) {
    open_quiet_level();
    std::vector<std::string> behind_the_start_panel;
    // Collects paths so that a failure names the objects. ElementsAre then wants the start button
    // and nothing else.
    for (const PadFocus::Target& t : PadFocus::reachable(world()))
        behind_the_start_panel.push_back(t.object->path());
    EXPECT_THAT(behind_the_start_panel, ::testing::ElementsAre("start_panel/window/start"));
    start_mission();
    // Passes when the list is empty: the body runs once for each target found and reports it as a
    // failure.
    for (const PadFocus::Target& t : PadFocus::reachable(world())) ADD_FAILURE() << t.object->path();
}

TEST_F(LevelControllerTest, NothingActsOrIsSpentBehindTheStartPanel) {
    open_quiet_level();
    const int clip = weapon().ammo_in_clip();
    // Both sticks and triggers are pushed and never let go, so the buttons below are pressed while
    // they are still held.
    pad().pad_axis_event(PadAxis::LeftY, 1.f);
    pad().pad_axis_event(PadAxis::RightX, 1.f);
    pad().pad_axis_event(PadAxis::RightTrigger, 1.f);
    pad().pad_axis_event(PadAxis::LeftTrigger, 1.f);
    step_seconds(0.5);
    // Start is left out because it begins the mission, as the end of the test shows. A is in the
    // list although the start button is the ring's target, and the panel must still be up
    // afterwards.
    for (PadButton b : {PadButton::A, PadButton::B, PadButton::X, PadButton::Y, PadButton::LeftShoulder,
                        PadButton::RightShoulder, PadButton::Back})
        press(b);
    EXPECT_TRUE(active("start_panel"));
    EXPECT_EQ(prefs().get_int("air_strike_count"), 2);
    EXPECT_EQ(prefs().get_int("medic_pack_count"), 2);
    EXPECT_EQ(prefs().get_int("AutoShoot"), 0);
    EXPECT_EQ(weapon().ammo_in_clip(), clip);
    EXPECT_FLOAT_EQ(weapon().field_of_view(), weapon().unzoomed_fov);
    EXPECT_FLOAT_EQ(controller().yaw(), start_yaw);
    EXPECT_LT((player().position() - start_position).length(), 1e-4f);
    EXPECT_FALSE(controller().crouched());

    press(PadButton::Start);
    EXPECT_FALSE(active("start_panel")) << "Start starts the mission";
}

TEST_F(LevelControllerTest, LookFollowsTheStoredSensitivityAndInversion) {
    // Opens a new level for each setting and turns for the same ten steps from the same start, so
    // the stored values are all that differs. Returns the yaw turned in x and the pitch in y.
    auto turn = [this](const std::function<void(PrefsStore&)>& stored) {
        open_quiet_level(stored);
        start_mission();
        // 0.7 on both axes puts the stick about 0.99 out, just inside the rim, so the diagonal is
        // not cut back.
        pad().pad_axis_event(PadAxis::RightX, 0.7f);
        pad().pad_axis_event(PadAxis::RightY, 0.7f);
        step(10);
        return Vec2{controller().yaw() - start_yaw, controller().pitch() - start_pitch};
    };
    const Vec2 normal = turn([](PrefsStore& p) { p.set_float("sen_value", 0.5f); });
    ASSERT_GT(normal.x, 1.f);
    const Vec2 doubled = turn([](PrefsStore& p) { p.set_float("sen_value", 1.f); });
    // Twice the sensitivity must turn twice as far, within one percent of the normal turn: if
    // normal is 20 degrees, doubled has to lie between 39.8 and 40.2.
    EXPECT_NEAR(doubled.x, 2.f * normal.x, 0.01f * normal.x);
    const Vec2 inverted = turn([](PrefsStore& p) {
        p.set_float("sen_value", 0.5f);
        p.set_int("invert_look", 1);
    });
    // Inversion changes the sign of the pitch alone; the yaw must come out as before.
    EXPECT_NEAR(inverted.x, normal.x, 1e-3f);
    EXPECT_NEAR(inverted.y, -normal.y, 1e-3f);
}

TEST_F(LevelControllerTest, ASticksDriftInsideTheDeadZoneNeitherWalksNorTurns) {
    open_quiet_level();
    start_mission();
    pad().pad_axis_event(PadAxis::LeftX, 0.08f);  // 0.13 out in all: the zone is round
    pad().pad_axis_event(PadAxis::LeftY, -0.1f);
    pad().pad_axis_event(PadAxis::RightX, 0.12f);
    // Half a second lets even a slow drift add up to something the checks below would notice.
    step_seconds(0.5);
    EXPECT_LT((player().position() - start_position).length(), 1e-4f);
    EXPECT_FLOAT_EQ(controller().yaw(), start_yaw);
}

TEST_F(LevelControllerTest, PullingTheControllerOutMidMissionPauses) {
    open_quiet_level();
    start_mission();
    pad().pad_axis_event(PadAxis::RightTrigger, 1.f);
    // The trigger needs a frame in which it is held, so that the removal has a held fire to let
    // go.
    step();
    pad().pad_connection_event(false);
    step();
    EXPECT_TRUE(active("pause_panel"));
    EXPECT_FLOAT_EQ(world().clock().time_scale(), 0.f);
    EXPECT_FALSE(controller().fire_held()) << "the trigger it held is let go";
    // Connected and removed again with no step between, so the level meets both events in one
    // frame while paused. Removal has to set the pause, not toggle it.
    pad().pad_connection_event(true);
    pad().pad_connection_event(false);
    step();
    EXPECT_TRUE(active("pause_panel")) << "a second removal while paused does not resume";
}

TEST_F(LevelControllerTest, TheOnScreenControlsHideWhileTheControllerPlaysAndComeBackOnATouch) {
    open_quiet_level();
    start_mission();
    // The pad is already connected here, yet the controls are drawn: it is using the pad that
    // hides them, and the press of Back below is enough.
    ASSERT_TRUE(drawn("hud/fire"));
    ASSERT_TRUE(drawn("hud/joystick"));
    press(PadButton::Back);
    for (const char* path : {"hud/fire", "hud/joystick", "hud/jump", "hud/weapon_switch", "hud/zoom"})
        EXPECT_FALSE(drawn(path)) << path;
    EXPECT_TRUE(drawn("hud/pause")) << "the pause button and the readouts stay";
    EXPECT_TRUE(drawn("hud_items/ingame_penel/medic_kit"));

    press(PadButton::Y);
    EXPECT_NE(player().get_component<WeaponManager>()->current_index(), 0)
        << "a hidden control still answers its controller button";

    // A point 150 canvas units above the middle, converted to the screen. The touch is on the open
    // view, so it brings the controls back without working one of them.
    const Vec2 open_view = canvas_to_screen(world(), ui_canvas_size(world()) * 0.5f + Vec2{0.f, 150.f});
    world().input().touch_down(4, open_view);
    step();
    world().input().touch_up(4, open_view);
    step();
    EXPECT_TRUE(drawn("hud/fire"));
    EXPECT_TRUE(drawn("hud/joystick"));
}

// The length of the stick is cut and scaled as (length - 0.15) / 0.85, then raised to the
// exponent, with the direction kept. For 0.575 that is 0.425 / 0.85 = 0.5, and squared 0.25. A
// length past 1 counts as 1, so (1, 1) comes out as 0.7071 on both axes.
TEST(StickShapeTest, TheDeadZoneIsCutAndTheRestCurvesFromItsEdgeToTheRim) {
    struct Case {
        Vec2 raw;
        float exponent;
        Vec2 shaped;
    };
    const Case cases[] = {
        {{0.1f, 0.f}, 2.f, {0.f, 0.f}},      // inside the zone
        {{0.f, 0.2f}, 1.f, {0.f, 0.0588f}},  // (0.2 - 0.15) / 0.85
        {{1.f, 0.f}, 2.f, {1.f, 0.f}},       // the rim is full
        {{0.f, -1.f}, 2.f, {0.f, -1.f}},
        {{0.575f, 0.f}, 2.f, {0.25f, 0.f}},     // halfway out of the zone: a quarter, curved
        {{0.575f, 0.f}, 1.f, {0.5f, 0.f}},      // … and a half, straight
        {{1.f, 1.f}, 1.f, {0.7071f, 0.7071f}},  // past the rim: held to it, direction kept
    };
    for (const Case& c : cases) {
        Vec2 out = shape_stick(c.raw, 0.15f, c.exponent);
        // The expected values are rounded to four places, such as 0.0588, so the comparison allows
        // 0.001.
        EXPECT_NEAR(out.x, c.shaped.x, 1e-3f) << c.raw.x << "," << c.raw.y;
        EXPECT_NEAR(out.y, c.shaped.y, 1e-3f) << c.raw.x << "," << c.raw.y;
    }
}

}  // namespace
}  // namespace holdout::test
