// The HUD during play: automatic fire, health, timer, pause, the item buttons and the kill
// counters, and presses that come at the wrong moment or too quickly.

#include <gtest/gtest.h>

#include "hud_fixture.h"
#include "platform/engine/log.h"

namespace holdout::test {
namespace {

// ---- Automatic fire ----

struct AutoShootCase {
    const char* name;
    int stored;  // -1: key missing
    bool on;
    // Read back with -1 as the default, so a key that was never written cannot pass for a stored
    // 0.
    int stored_after;
};

class AutoShootChoiceTest : public HudTest, public ::testing::WithParamInterface<AutoShootCase> {};

TEST_P(AutoShootChoiceTest, TheStoredChoiceSetsCrosshairIconAndFireButton) {
    const AutoShootCase& c = GetParam();
    open([&](PrefsStore& p) {
        // A negative entry writes nothing, which leaves the key missing as on a first start.
        if (c.stored >= 0) p.set_int("AutoShoot", c.stored);
    });
    EXPECT_EQ(crosshair->IsAutoShootAllowed, c.on);
    EXPECT_EQ(gui().Active, c.on);
    EXPECT_EQ(obj("labels/auto_shoot_icon").get_component<Image>()->sprite,
              c.on ? "hud/auto_on" : "hud/auto_off");
    EXPECT_EQ(prefs().get_int("AutoShoot", -1), c.stored_after);
}

// Only the missing key is filled in, with 1. A stored 7 counts as on and stays 7, so reading the
// choice must not rewrite it as 1.
INSTANTIATE_TEST_SUITE_P(Stored, AutoShootChoiceTest,
                         ::testing::Values(AutoShootCase{"FirstLevelEver", -1, true, 1},
                                           AutoShootCase{"On", 1, true, 1}, AutoShootCase{"Off", 0, false, 0},
                                           AutoShootCase{"AnyNonZero", 7, true, 7}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HudTest, AutoShootOffShowsTheFireButton) {
    open([](PrefsStore& p) { p.set_int("AutoShoot", 0); });
    // The fixture starts with this button visible, so it is hidden by hand; otherwise the check
    // would pass without the HUD doing anything.
    obj("panels/shoot_btn").set_active(false);
    gui().AutoShootButtonPressed();  // on
    gui().AutoShootButtonPressed();  // off again
    EXPECT_TRUE(active("panels/shoot_btn"));
}

TEST_F(HudTest, TogglingTwiceReturnsToTheStartAndStoresEachChoice) {
    open();
    gui().AutoShootButtonPressed();
    EXPECT_FALSE(crosshair->IsAutoShootAllowed);
    EXPECT_EQ(prefs().get_int("AutoShoot", -1), 0);
    EXPECT_EQ(obj("labels/auto_shoot_icon").get_component<Image>()->sprite, "hud/auto_off");
    gui().AutoShootButtonPressed();
    EXPECT_TRUE(crosshair->IsAutoShootAllowed);
    EXPECT_TRUE(gui().Active);
    EXPECT_EQ(prefs().get_int("AutoShoot", -1), 1);
    EXPECT_EQ(obj("labels/auto_shoot_icon").get_component<Image>()->sprite, "hud/auto_on");
    EXPECT_TRUE(active("panels/shoot_btn"));  // switching on leaves firing by hand possible
    // One click sound for each of the two presses.
    EXPECT_EQ(camera().count("Click"), 2);
}

TEST_F(HudTest, KnifeModeShowsTheKnifeInPlaceOfTheFireButton) {
    open();
    gui().knife_btn_pressed();
    EXPECT_FALSE(active("panels/knife_btn"));
    EXPECT_TRUE(active("panels/shoot_btn"));
    // The flag is static and set directly here. The press does the rest: it makes the buttons
    // follow the flag, with false showing the fire button and hiding the knife.
    InGameGUI::is_knife = true;
    gui().knife_btn_pressed();
    EXPECT_TRUE(active("panels/knife_btn"));
}

// ---- Creation and first run ----

TEST_F(HudTest, FirstRunFindsItsPartnersAndShowsFullHealth) {
    open();
    EXPECT_TRUE(active("hud_canvas/radar"));
    EXPECT_EQ(gui().Radar, ObjectRef(obj("hud_canvas/radar")));
    EXPECT_EQ(gui().store_controller.get(), items);
    EXPECT_EQ(gui().manager_script.get(), manager);
    EXPECT_EQ(gui().ads_obj, ObjectRef(obj("ads")));
    // No preset wrote this key, so the 0 comes from the HUD's first run; the default of -1 would
    // show a missing key.
    EXPECT_EQ(prefs().get_int("video_watched", -1), 0);
    EXPECT_EQ(text("labels/health"), "100");
    EXPECT_EQ(gui().Mode, InGameGUI::HudMode::Playing);
}

TEST_F(HudTest, AHudCanvasBroughtToLifeAfterTheInterfaceStillGivesItsRadar) {
    // Must be set before open(), because build() reads it to decide where the canvas is created.
    hud_canvas_after_gui = true;
    open();
    EXPECT_EQ(gui().Radar, ObjectRef(obj("hud_canvas/radar")));
    EXPECT_TRUE(active("hud_canvas/radar"));
}

TEST_F(HudTest, LevelNumberIsTakenFromTheMissionWhenTheHudFirstRuns) {
    // Set before open(): the HUD copies the number into its own level_no when it first runs.
    GameManager::level_no = 7;
    open();
    EXPECT_EQ(gui().level_no, 7);
}

// ---- Health ----

struct HealthCase {
    // Taken from a full health of 100. A negative amount is not damage but shield.
    int damage;
    int shown;
    int shield;
    float bar;
};

class HealthTest : public HudTest, public ::testing::WithParamInterface<HealthCase> {};

TEST_P(HealthTest, DamageFromThePlayerControllerSetsNumberBarAndShield) {
    const HealthCase& c = GetParam();
    open();
    // Sent as a message with an int, the way the player controller reports it, so the handler's
    // name and argument type are covered too.
    obj("gui").send_message("health_changes", c.damage);
    EXPECT_EQ(gui().player_health, c.shown);
    EXPECT_EQ(text("labels/health"), std::to_string(c.shown));
    EXPECT_EQ(gui().shield_value, c.shield);
    EXPECT_FLOAT_EQ(obj("labels/health_bar").get_component<Image>()->fill_amount, c.bar);
}

// Health is 100 minus the damage, held between 0 and 100, and the bar is a hundredth of it: 21
// leaves 79 and a bar of 0.79, 130 stops at 0. A negative amount leaves health at 100 and becomes
// the shield, so -20 gives 20, and the shield stops at 100. The smallest int is the hard case,
// since negating it or subtracting it from 100 overflows.
INSTANTIATE_TEST_SUITE_P(Damage, HealthTest,
                         ::testing::Values(HealthCase{-20, 100, 20, 1.f}, HealthCase{130, 0, 0, 0.f},
                                           HealthCase{0, 100, 0, 1.f}, HealthCase{21, 79, 0, 0.79f},
                                           HealthCase{-1, 100, 1, 1.f}, HealthCase{100, 0, 0, 0.f},
                                           // Out of any range the controller sends: held, never wrapped.
                                           HealthCase{-2147483647 - 1, 100, 100, 1.f},
                                           HealthCase{2147483647, 0, 0, 0.f}));

// ---- Timer ----

TEST_F(HudTest, TimerNearTheEndReadsMinutesAndSecondsInRed) {
    open();
    // Set and shown without a frame in between, so no time runs off. The fraction is dropped: 9.4
    // reads as 9 seconds.
    gui().time_remain = 9.4f;
    gui().update_time_gui();
    EXPECT_EQ(text("labels/timer"), "00:09");
    EXPECT_EQ(obj("labels/timer").get_component<Text>()->color, (Color{1.f, 0.f, 0.f, 1.f}));
    EXPECT_FALSE(manager->game_end_called);
}

TEST_F(HudTest, TimerWithTimeLeftStaysInItsColour) {
    open();
    // Remembered from the label itself, so the test does not depend on which colour the label
    // starts with.
    const Color before = obj("labels/timer").get_component<Text>()->color;
    gui().time_remain = 125.f;
    gui().update_time_gui();
    // 125 seconds are 2 full minutes and 5 seconds, each padded to two digits.
    EXPECT_EQ(text("labels/timer"), "02:05");
    EXPECT_EQ(obj("labels/timer").get_component<Text>()->color, before);
}

TEST_F(HudTest, TimerAtZeroLosesTheMission) {
    open();
    // Exactly zero already counts as time run out; the mission does not wait for a negative value.
    gui().time_remain = 0.f;
    gui().update_time_gui();
    EXPECT_EQ(text("labels/timer"), "00:00");
    EXPECT_TRUE(manager->game_end_called);
    EXPECT_FALSE(manager->is_game_status);
    // 90 frames, a little more than the 84 that the two waits of 0.4 and 1 second need.
    step_seconds(1.5);  // the mission logic's 0.4 s, then the result's 1 s
    EXPECT_TRUE(active("panels/fail_panel"));
    EXPECT_FALSE(active("panels/success_panel"));
}

// ---- Pause and resume ----

TEST_F(HudTest, PauseStopsTimeAndEnemiesAndAsksForAnInterstitial) {
    open();
    // Made after open(), so only requests logged from here on are counted.
    LogCapture log;
    gui().paused_btn_pressed();
    EXPECT_EQ(time_scale(), 0.f);
    EXPECT_EQ(gui().Mode, InGameGUI::HudMode::Paused);
    for (int i = 0; i < kEnemies; ++i) EXPECT_FALSE(enemy_ai(i).attack_allowed) << i;
    EXPECT_EQ(log.count("Interstitial requested:"), 1);
    EXPECT_TRUE(log.contains("Interstitial requested: PauseInterstitial (date check off)"));
    EXPECT_FALSE(active("panels/play_canvas"));
    EXPECT_FALSE(active("panels/play_ui_canvas"));
    EXPECT_FALSE(active("panels/ingame_penel"));
    EXPECT_TRUE(active("panels/pause_panel"));
    EXPECT_EQ(camera().count("Click"), 1);
}

TEST_F(HudTest, ResumeRestoresTimeEnemiesAndTheItemButtons) {
    open();
    gui().paused_btn_pressed();
    gui().resume_pressed();
    EXPECT_EQ(time_scale(), 1.f);
    EXPECT_EQ(gui().Mode, InGameGUI::HudMode::Playing);
    // The enemies began with permission, lost it at the pause and must have it back now.
    for (int i = 0; i < kEnemies; ++i) EXPECT_TRUE(enemy_ai(i).attack_allowed) << i;
    EXPECT_FALSE(active("panels/pause_panel"));
    EXPECT_TRUE(active("panels/play_canvas"));
    EXPECT_TRUE(active("panels/play_ui_canvas"));
    EXPECT_TRUE(active("panels/ingame_penel"));
    EXPECT_EQ(camera().count("Click"), 2);
}

TEST_F(HudTest, PauseWithoutAnAdObjectStillPauses) {
    open();
    obj("ads").destroy();
    // Lets a frame pass with the object gone, so the HUD meets a reference to something that no
    // longer exists when it asks for the advertisement.
    step();
    gui().paused_btn_pressed();
    EXPECT_EQ(gui().Mode, InGameGUI::HudMode::Paused);
    EXPECT_EQ(time_scale(), 0.f);
}

TEST_F(HudTest, PauseAndResumeOutOfTurnChangeNothing) {
    open();
    LogCapture log;
    gui().resume_pressed();  // not paused: must not hand out attack permission or time
    EXPECT_EQ(gui().Mode, InGameGUI::HudMode::Playing);
    // Time stands still behind the start panel. A resume accepted here would set the scale to 1
    // and start the mission too early, so both presses must leave it at 0.
    world().clock().set_time_scale(0.f);
    starter->once_called = false;  // still behind the start panel
    gui().paused_btn_pressed();
    gui().resume_pressed();
    EXPECT_EQ(gui().Mode, InGameGUI::HudMode::Playing);
    EXPECT_EQ(time_scale(), 0.f);
    EXPECT_FALSE(active("panels/pause_panel"));
    EXPECT_EQ(log.count("Interstitial requested:"), 0);
}

TEST_F(HudTest, PausingTwiceAsksForOneInterstitial) {
    open();
    LogCapture log;
    gui().paused_btn_pressed();
    gui().paused_btn_pressed();
    EXPECT_EQ(log.count("Interstitial requested:"), 1);
    gui().resume_pressed();
    gui().resume_pressed();
    // Four presses but two clicks: a refused pause or resume is silent as well as without effect.
    EXPECT_EQ(camera().count("Click"), 2);
}

// ---- Item buttons ----

TEST_F(HudTest, MedKitAtHighHealthDoesNothing) {
    open([](PrefsStore& p) { p.set_int("medic_pack_count", 0); });
    // Damage of 0 and 20 leaves 100 and 80, so 80 itself is still too healthy for a kit. With no
    // kits stored, an accepted press would open the store, which is what the checks look for.
    for (int damage : {0, 20}) {
        gui().health_changes(damage);
        gui().medi_kit_pressed();
        // Gives each press its own frame, so the second is refused for the health and not as a
        // repeated tap.
        step();
    }
    EXPECT_FALSE(active("panels/store_panel"));
    EXPECT_TRUE(active("panels/ingame_penel"));
}

TEST_F(HudTest, MedKitBelow80WithNoneLeftOpensTheStoreReturningToThePlayPanel) {
    open([](PrefsStore& p) { p.set_int("medic_pack_count", 0); });
    // Leaves 79, the first value below the limit.
    gui().health_changes(21);
    gui().medi_kit_pressed();
    EXPECT_TRUE(active("panels/store_panel"));
    EXPECT_FALSE(active("panels/ingame_penel"));
    MessageArg prev = recorder("panels/store_panel").last("set_prev_panel");
    // Asserted before the read, because std::get throws when the variant holds another type.
    ASSERT_TRUE(std::holds_alternative<ObjectRef>(prev));
    EXPECT_EQ(std::get<ObjectRef>(prev), ObjectRef(obj("panels/ingame_penel")));
}

TEST_F(HudTest, MedKitBelow80UsesOneKit) {
    open([](PrefsStore& p) { p.set_int("medic_pack_count", 2); });
    gui().health_changes(50);
    gui().medi_kit_pressed();
    // The HUD only takes a kit from the count and tells the player to use it; the healing is the
    // player's part.
    EXPECT_EQ(recorder("player").count("use_medic_kit"), 1);
    EXPECT_EQ(prefs().get_int("medic_pack_count"), 1);
    EXPECT_EQ(text("labels/medi_kit_count"), "1");
    EXPECT_FALSE(active("panels/store_panel"));
}

TEST_F(HudTest, AirStrikeWithNoneLeftOpensTheStoreWithoutASound) {
    open([](PrefsStore& p) { p.set_int("air_strike_count", 0); });
    gui().air_strike_pressed();
    EXPECT_TRUE(active("panels/store_panel"));
    EXPECT_FALSE(active("panels/ingame_penel"));
    EXPECT_EQ(std::get<ObjectRef>(recorder("panels/store_panel").last("set_prev_panel")),
              ObjectRef(obj("panels/ingame_penel")));
    // The request sound belongs to a strike that is really placed, so going to the store must not
    // play it.
    EXPECT_EQ(camera().count("play_request_air_strike"), 0);
    EXPECT_EQ(jets(), 0);
}

TEST_F(HudTest, AirStrikePlacesAJetAndSpendsOne) {
    open([](PrefsStore& p) { p.set_int("air_strike_count", 2); });
    EXPECT_EQ(text("labels/air_strike_count"), "2");
    gui().air_strike_pressed();
    // Checked without a step: the jet is created within the press.
    EXPECT_EQ(jets(), 1);
    EXPECT_EQ(camera().count("play_request_air_strike"), 1);
    EXPECT_EQ(prefs().get_int("air_strike_count"), 1);
    EXPECT_EQ(text("labels/air_strike_count"), "1");
}

TEST_F(HudTest, TwoAirStrikePressesInOneFrameWithOneLeftPlaceOneJet) {
    open([](PrefsStore& p) { p.set_int("air_strike_count", 1); });
    gui().air_strike_pressed();
    // The first tap has already brought the count to 0, so the count alone would send this one to
    // the store. The HUD must also know that a strike was used in this same frame.
    gui().air_strike_pressed();
    EXPECT_EQ(jets(), 1);
    EXPECT_EQ(prefs().get_int("air_strike_count"), 0);
    EXPECT_EQ(camera().count("play_request_air_strike"), 1);
    EXPECT_FALSE(active("panels/store_panel"));  // the second tap is not a request for more
    // Ends the frame, after which a press counts as a new one.
    step();
    gui().air_strike_pressed();  // a later press with none left goes to the store
    EXPECT_EQ(jets(), 1);
    EXPECT_TRUE(active("panels/store_panel"));
}

TEST_F(HudTest, TwoMedKitPressesInOneFrameSpendOneKit) {
    open([](PrefsStore& p) { p.set_int("medic_pack_count", 3); });
    gui().health_changes(60);
    gui().medi_kit_pressed();
    // The player object only records the message and heals nothing, and two kits are still left.
    // Neither health nor count stops this press, so the one-use-a-frame rule has to.
    gui().medi_kit_pressed();
    EXPECT_EQ(prefs().get_int("medic_pack_count"), 2);
}

TEST_F(HudTest, ItemButtonsRestWhileThePauseOrTheStoreIsUp) {
    open([](PrefsStore& p) {
        p.set_int("air_strike_count", 2);
        p.set_int("medic_pack_count", 2);
    });
    gui().health_changes(50);
    gui().paused_btn_pressed();
    gui().air_strike_pressed();
    gui().medi_kit_pressed();
    gui().resume_pressed();
    // Moves past the frame of the resume, so the presses below are refused because of the store
    // alone.
    step();
    // Opened by hand and not through the HUD, so the HUD has to look at the panel itself. The
    // pause button must rest too, which is why the mode is still Playing at the end.
    obj("panels/store_panel").set_active(true);
    gui().air_strike_pressed();
    gui().medi_kit_pressed();
    gui().paused_btn_pressed();
    EXPECT_EQ(jets(), 0);
    EXPECT_EQ(prefs().get_int("air_strike_count"), 2);
    EXPECT_EQ(prefs().get_int("medic_pack_count"), 2);
    EXPECT_EQ(gui().Mode, InGameGUI::HudMode::Playing);
}

TEST_F(HudTest, RefreshAfterAStoreVisitShowsTheNewCounts) {
    open([](PrefsStore& p) { p.set_int("air_strike_count", 1); });
    // Written behind the HUD's back, as a purchase would be. The HUD keeps its own copy of the
    // counts, so the labels change only once refresh_values reads them again.
    prefs().set_int("air_strike_count", 6);
    prefs().set_int("medic_pack_count", 4);
    obj("gui").send_message("refresh_values");
    EXPECT_EQ(gui().total_air_strikes, 6);
    EXPECT_EQ(text("labels/air_strike_count"), "6");
    EXPECT_EQ(text("labels/medi_kit_count"), "4");
}

// ---- Kill counters, rockets, fire permission ----

TEST_F(HudTest, KillCountersFollowTheMission) {
    open();
    EXPECT_EQ(text("labels/kills"), "0");
    GameManager::soldier_killed = 4;
    GameManager::head_shot_count = 1;
    // The HUD copies the static counters in its update, so the labels follow one frame later,
    // including the one on the result screen that is still hidden.
    step();
    EXPECT_EQ(text("labels/kills"), "4");
    EXPECT_EQ(text("labels/head_shots"), "1");
    EXPECT_EQ(text("labels/end_kills"), "4");
}

TEST_F(HudTest, SavedRocketsAreNeverMoreThanStoredOrLeft) {
    open();
    gui().rocket_remaining = 3;
    // Keeps the smaller of the stored and the remaining number. With no key stored that is 0 of 3,
    // and the key is written; with 5 stored and 3 left it is 3.
    gui().check_for_rockets();
    EXPECT_EQ(prefs().get_int("saved_missiles", -1), 0);
    prefs().set_int("saved_missiles", 5);
    gui().check_for_rockets();
    EXPECT_EQ(prefs().get_int("saved_missiles"), 3);
}

TEST_F(HudTest, FirePermissionComesAfterAThirdOfASecondOfPlay) {
    open();
    gui().start_routine(gui().permit_to_fire());
    // The wait runs on game time: a full second of frames at scale 0 must not bring the permission
    // any closer.
    world().clock().set_time_scale(0.f);
    step_seconds(1.0);
    EXPECT_FALSE(gui().can_fire);
    world().clock().set_time_scale(1.f);
    // 15 frames are 0.25 seconds, short of a third; 6 more make 0.35 and pass it.
    step_seconds(0.25);
    EXPECT_FALSE(gui().can_fire);
    step_seconds(0.1);
    EXPECT_TRUE(gui().can_fire);
}

TEST_F(HudTest, StartPlayReloadsTheLevelAtFullSpeed) {
    open();
    // Holds on to the old object across the reload. The new one has the same name, so only this
    // reference can tell that the scene was really replaced.
    ObjectRef old_gui(obj("gui"));
    world().clock().set_time_scale(0.f);
    obj("gui").send_message("start_play");
    step();
    EXPECT_FALSE(old_gui.exists());
    EXPECT_TRUE(obj("gui").get_component<InGameGUI>() != nullptr);
    EXPECT_EQ(time_scale(), 1.f);
}

}  // namespace
}  // namespace holdout::test
