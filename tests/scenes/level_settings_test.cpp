// The control settings in the real level: the look speed and its inversion, the walk speed,
// the field of view, left-handed controls, and the settings reached from the pause panel.

#include <functional>

#include "game_fixture.h"
#include "level/game_manager.h"
#include "platform/engine/mesh.h"
#include "platform/engine/ui/slider.h"
#include "platform/shooter/player_controller.h"
#include "platform/shooter/weapon_manager.h"

namespace holdout::test {
namespace {

// Starts a mission with chosen control settings and measures what they do to the player, the
// camera and the on-screen controls. start_mission makes a fresh world, stores defaults, lets the
// test override them and taps through the start panel, so a test may call it repeatedly to compare
// settings. drag_look and mouse_look feed input and return the turn in yaw and pitch, which tests
// compare as ratios to a default run. Other tests change settings during play, through the pause
// panel's sliders or the stored values, and expect the next step to apply them.
class LevelSettingsTest : public GameTest {
  protected:
    // The run state is reset first because some tests start several missions in a row. The
    // override runs after the defaults, so it wins over them, and before the load, so the scene
    // starts with it.
    void start_mission(const std::function<void(PrefsStore&)>& stored = {}) {
        reset_run_state();
        make_world();
        prefs().set_int("TutFirstLevel", 1);
        prefs().set_int("TutSecondLevel", 1);
        prefs().set_float("sen_value", 0.5f);
        if (stored) stored(prefs());
        GameManager::level_no = 1;
        load(kLevelScene);
        step();
        tap("start_panel/window/start");
        step();
    }
    // Looked up afresh on each call, so that after another start_mission it gives the player of
    // the new world.
    PlayerController& player() { return *world().find_with_tag("Player")->get_component<PlayerController>(); }
    Camera& camera() { return *find("Player/eye")->get_component<Camera>(); }
    // UI rectangles are in canvas units and touches in screen pixels, so a point must be converted
    // before it is touched.
    Vec2 screen_point(const std::string& path) {
        return canvas_to_screen(world(), ui_rect(*find(path))->center());
    }
    std::optional<Rect> rect(const std::string& path) { return ui_rect(*find(path)); }

    // A finger dragged across the empty part of the screen; the turn it gave, in degrees.
    Vec2 drag_look(Vec2 pixels) {
        const Vec2 from = canvas_to_screen(world(), ui_canvas_size(world()) * 0.5f + Vec2{0.f, -120.f});
        const float yaw = player().yaw(), pitch = player().pitch();
        world().input().touch_down(5, from);
        step();
        // The drag is spread over eight equal moves, each with its own step: {80, 40} pixels
        // become moves of {10, 5}.
        for (int i = 1; i <= 8; ++i) {
            world().input().touch_move(5, from + pixels * (static_cast<float>(i) / 8.f));
            step();
        }
        // Released where the last move ended, so the release adds no motion of its own.
        world().input().touch_up(5, from + pixels);
        step();
        return {player().yaw() - yaw, player().pitch() - pitch};
    }
    // The mouse turning a captured view; the turn it gave.
    Vec2 mouse_look(Vec2 motion) {
        // The capture stays on afterwards. A test that needs both measurements therefore does the
        // drag first.
        player().pointer_captured = true;
        const float yaw = player().yaw(), pitch = player().pitch();
        world().input().mouse_motion(motion);
        step();
        return {player().yaw() - yaw, player().pitch() - pitch};
    }
};

TEST_F(LevelSettingsTest, TheSensitivityAndInversionSetTheRealLookSpeed) {
    start_mission();
    const Vec2 drag = drag_look({80.f, 40.f});
    const Vec2 mouse = mouse_look({40.f, 20.f});
    // The defaults must really turn the view. With a base near zero the comparisons by factor
    // would pass without proving anything.
    ASSERT_GT(drag.x, 1.f);
    ASSERT_GT(drag.y, 0.5f);
    ASSERT_GT(mouse.x, 1.f);
    struct Case {
        const char* what;
        float sen_value;
        int invert;
        Vec2 factor;  // against the default setting
    };
    // Each factor is the stored value divided by the default 0.5: 1.0 gives 2, 0.1 gives 0.2 and
    // 2.0 gives 4. Inversion changes only the sign of the pitch.
    const Case cases[] = {
        {"twice the default turns twice as far", 1.f, 0, {2.f, 2.f}},
        {"the lowest setting turns a fifth as far", 0.1f, 0, {0.2f, 0.2f}},
        {"the highest turns four times as far", 2.f, 0, {4.f, 4.f}},
        {"inverted: up looks down, sideways stays", 0.5f, 1, {1.f, -1.f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        start_mission([&](PrefsStore& p) {
            p.set_float("sen_value", c.sen_value);
            p.set_int("invert_look", c.invert);
        });
        const Vec2 d = drag_look({80.f, 40.f});
        // Drags are allowed two percent plus a small constant: an expected turn of 10 degrees may
        // be off by 0.201. The absolute value keeps the tolerance positive for the inverted case,
        // where the factor is -1.
        EXPECT_NEAR(d.x, drag.x * c.factor.x, 0.02f * std::abs(drag.x * c.factor.x) + 1e-3f);
        EXPECT_NEAR(d.y, drag.y * c.factor.y, 0.02f * std::abs(drag.y * c.factor.y) + 1e-3f);
        const Vec2 m = mouse_look({40.f, 20.f});
        EXPECT_NEAR(m.x, mouse.x * c.factor.x, 1e-3f);
        EXPECT_NEAR(m.y, mouse.y * c.factor.y, 1e-3f);
    }
}

TEST_F(LevelSettingsTest, AZoomedViewTurnsSlowerWithItsNarrowerFieldOfView) {
    start_mission();
    const float wide = mouse_look({40.f, 0.f}).x;
    player().current_weapon()->set_zoom(100.f);
    // The camera's field of view is read after a step, so that the zoom has reached it.
    step();
    const float fov = camera().field_of_view;
    ASSERT_LT(fov, 50.f);
    // The turn should shrink with the tangent of half the field of view, measured against a
    // 60-degree view. At 30 degrees that is 0.268 / 0.577, so the view turns about 0.46 times as
    // far.
    const float expected = std::tan(fov * 0.5f * kDegToRad) / std::tan(30.f * kDegToRad);
    EXPECT_NEAR(mouse_look({40.f, 0.f}).x, wide * expected, 1e-3f);
}

TEST_F(LevelSettingsTest, TheWalkSettingReachesThePlayerAtTheStartAndItsLowestStillWalks) {
    struct Case {
        float stored;
        float walk_speed;
    };
    // The speed is 19 times the stored value, but a stored 0 gives 4.75, a quarter of full speed,
    // instead of a standstill.
    for (const Case& c : {Case{1.f, 19.f}, Case{0.5f, 9.5f}, Case{0.f, 4.75f}}) {
        SCOPED_TRACE(c.stored);
        start_mission([&](PrefsStore& p) { p.set_float("PlayerSen", c.stored); });
        EXPECT_FLOAT_EQ(player().walk_speed, c.walk_speed);
        const Vec3 before = player().object().position();
        for (int i = 0; i < 30; ++i) {
            // The move input is given again before each step, as a held stick would do.
            player().set_move_input({0.f, 1.f});
            step();
        }
        EXPECT_GT((player().object().position() - before).length(), 0.5f) << "the player walks";
    }
}

TEST_F(LevelSettingsTest, TheFieldOfViewIsTheStoredOneAndZoomNarrowsFromIt) {
    start_mission([](PrefsStore& p) { p.set_float("field_of_view", 80.f); });
    EXPECT_NEAR(camera().field_of_view, 80.f, 1e-3f);
    player().current_weapon()->set_zoom(100.f);
    step();
    // The end of the zoom comes from the weapon itself, so this holds for whichever weapon is in
    // hand.
    EXPECT_NEAR(camera().field_of_view, player().current_weapon()->fully_zoomed_fov(), 1e-3f);
}

TEST_F(LevelSettingsTest, PauseSettingsChangeThePlayAtOnceWithTheClockStopped) {
    start_mission();
    tap("hud/pause");
    ASSERT_TRUE(active("pause_panel"));
    tap("pause_panel/window/settings");
    EXPECT_TRUE(active("pause_settings_panel"));
    EXPECT_FALSE(active("pause_panel"));
    EXPECT_FLOAT_EQ(world().clock().time_scale(), 0.f);

    const std::string controls = "pause_settings_panel/window/controls/";
    // A slider's value is not the setting itself: 0.5 on the sensitivity slider stores 1.0, which
    // is twice the default and so a look scale of 2. The field of view slider at its end gives 90
    // degrees.
    find(controls + "sensitivity/slider")->get_component<Slider>()->set_value(0.5f);
    find(controls + "walk_speed/slider")->get_component<Slider>()->set_value(0.f);
    find(controls + "field_of_view/slider")->get_component<Slider>()->set_value(1.f);
    tap(controls + "invert_look");
    step();
    EXPECT_FLOAT_EQ(prefs().get_float("sen_value"), 1.f);
    EXPECT_FLOAT_EQ(player().look_scale, 2.f);
    EXPECT_TRUE(player().invert_look);
    EXPECT_FLOAT_EQ(player().walk_speed, 4.75f);
    EXPECT_NEAR(camera().field_of_view, 90.f, 1e-3f);
    // Still stopped: the new settings reached the player and the camera in a step with no game
    // time passing.
    EXPECT_FLOAT_EQ(world().clock().time_scale(), 0.f);

    // Back leads to the pause panel and not into play, so a separate resume is needed to restart
    // the clock.
    tap("pause_settings_panel/window/back");
    EXPECT_FALSE(active("pause_settings_panel"));
    EXPECT_TRUE(active("pause_panel"));
    tap("pause_panel/window/resume");
    EXPECT_FLOAT_EQ(world().clock().time_scale(), 1.f);
}

TEST_F(LevelSettingsTest, LeftHandedPutsTheFireButtonLeftAndTheStickRightAndBackAgain) {
    const char* const controls[] = {"hud/fire",          "hud/jump", "hud/crouch",  "hud/reload",
                                    "hud/weapon_switch", "hud/zoom", "hud/joystick"};
    start_mission();
    // Recorded before the setting changes. These rectangles serve twice, as the source of the
    // mirrored places and as the places to return to.
    std::vector<Rect> right_handed;
    for (const char* c : controls) right_handed.push_back(*rect(c));
    const float width = ui_canvas_size(world()).x;

    // Only the stored value is changed, in the middle of play, and one step has to be enough for
    // the layout to follow.
    prefs().set_int("left_handed", 1);
    step();
    EXPECT_LT(rect("hud/fire")->center().x, width * 0.5f);
    EXPECT_GT(rect("hud/joystick")->center().x, width * 0.5f);
    for (size_t i = 0; i < std::size(controls); ++i) {
        SCOPED_TRACE(controls[i]);
        const Rect r = *rect(controls[i]);
        // A mirrored left edge is the width minus the old right edge: on a canvas 1000 wide, a
        // button at 800 with width 100 moves to 100. Heights stay as they were.
        EXPECT_NEAR(r.x, width - right_handed[i].x - right_handed[i].w, 1e-3f) << "mirrored";
        EXPECT_NEAR(r.y, right_handed[i].y, 1e-3f);
    }
    // The fire button still fires where it now is.
    Vec2 fire = screen_point("hud/fire");
    world().input().touch_down(6, fire);
    step();
    // Read while the finger is still down, because the touch is what holds the fire.
    EXPECT_TRUE(player().fire_held());
    world().input().touch_up(6, fire);
    step();

    // Switching back must restore the recorded places exactly, so that mirroring does not add up
    // over repeated changes.
    prefs().set_int("left_handed", 0);
    step();
    for (size_t i = 0; i < std::size(controls); ++i)
        EXPECT_NEAR(rect(controls[i])->x, right_handed[i].x, 1e-3f) << controls[i];
}

}  // namespace
}  // namespace holdout::test
