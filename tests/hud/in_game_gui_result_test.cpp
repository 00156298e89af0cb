// The end of a mission: coins, unlocks, gifts, the armour bonus, the result panels and their
// buttons, and what the HUD refuses once the result is shown.

#include <gtest/gtest.h>

#include <climits>
#include <map>

#include "audio_language/game_manager1.h"
#include "hud_fixture.h"
#include "platform/engine/log.h"
#include "progress/stored_counts.h"

namespace holdout::test {
namespace {

// ---- The coin formula ----

struct CoinCase {
    const char* name;
    // In order: soldiers, head shots, vehicles, helicopters.
    InGameGUI::MissionTally tally;
    // The bonus depends on the last two inputs: it is paid when the level is not below the number
    // of unlocked levels.
    int per_soldier, level, levels_unlocked, coins;
};

// Needs no world, because coins_for is static and works from its arguments alone.
class CoinsTest : public ::testing::TestWithParam<CoinCase> {};

TEST_P(CoinsTest, KillsAndTheNewMissionBonusMakeTheCoins) {
    const CoinCase& c = GetParam();
    EXPECT_EQ(InGameGUI::coins_for(c.tally, c.per_soldier, c.level, c.levels_unlocked), c.coins);
}

// The bonus is 20 plus 5 for each level number. Twelve soldiers at 22 are 264, and level 2 adds 30
// for 294; with 3 unlocked the same mission is a replay and pays 264. Three head shots and a
// helicopter add 25 more. Level 7 with 3 unlocked still pays its 55. The last two rows overflow an
// int both in the products and in the bonus, so the sum has to be held at the largest int.
INSTANTIATE_TEST_SUITE_P(
    Results, CoinsTest,
    ::testing::Values(CoinCase{"SecondMissionFirstTime", {12, 0, 0, 0}, 22, 2, 2, 294},
                      CoinCase{"WithHeadShotsAndAHelicopter", {12, 3, 0, 1}, 22, 2, 2, 319},
                      CoinCase{"ReplayHasNoBonus", {12, 0, 0, 0}, 22, 2, 3, 264},
                      CoinCase{"VehiclesPayFiveEach", {0, 0, 4, 0}, 20, 1, 6, 20},
                      CoinCase{"AboveTheUnlockedLevel", {0, 0, 0, 0}, 24, 7, 3, 55},
                      CoinCase{"NothingStoredYet", {1, 0, 0, 0}, 20, 1, 0, 45},
                      CoinCase{"HugeTalliesStopAtTheLimit",
                               {2147483647, 2147483647, 2147483647, 2147483647},
                               25,
                               2147483647,
                               0,
                               2147483647},
                      CoinCase{
                          "HugeMissionNumberStopsAtTheLimit", {0, 0, 0, 0}, 20, 2147483647, 1, 2147483647}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Won and failed missions ----

class ResultTest : public HudTest {
  protected:
    // Opens mission `level` with `unlocked` stored and `soldiers` killed, ready to end.
    void play(int level, int unlocked, int soldiers, const std::function<void(PrefsStore&)>& more = {}) {
        // Set before open(), because the HUD copies the mission number when it first runs.
        GameManager::level_no = level;
        open([&](PrefsStore& p) {
            p.set_int("levels_unlocked", unlocked);
            p.set_int("total_coins", 10);
            // Runs after the defaults, so a test can replace the 10 coins or the unlocked count
            // with its own values.
            if (more) more(p);
        });
        GameManager::soldier_killed = soldiers;
    }
    std::map<std::string, PrefValue, std::less<>> stored_except_playing_first_time() {
        auto all = prefs().entries();
        // A finished mission writes this key even when it is lost, so it is left out to compare
        // the rest for equality.
        all.erase("Playing_first_time");
        return all;
    }
};

TEST_F(ResultTest, FirstWinOfAMissionPaysKillsAndBonusAndUnlocksTheNext) {
    play(2, 2, 12);
    LogCapture log;
    end_mission(true);
    const int earned = gui().total_coins;
    // The pay for a soldier varies from 20 to 24, so it is worked back from the result. The bonus
    // of mission 2 is 30: 294 earned gives 264 over 12, which is 22. The remainder check makes
    // sure that the division hides nothing.
    const int per_soldier = (earned - 30) / 12;
    EXPECT_EQ((earned - 30) % 12, 0) << earned;
    EXPECT_GE(per_soldier, 20);
    EXPECT_LE(per_soldier, 24);
    // play() stored 10 coins, and the earnings are added to them.
    EXPECT_EQ(prefs().get_int("total_coins"), 10 + earned);
    EXPECT_EQ(prefs().get_int("levels_unlocked"), 3);
    EXPECT_EQ(text("labels/end_coins"), std::to_string(earned));
    EXPECT_EQ(text("labels/end_kills"), "12");
    EXPECT_EQ(gui().soldier_killed, 12);
    EXPECT_TRUE(active("panels/success_panel"));
    EXPECT_EQ(gui().Mode, InGameGUI::HudMode::Ended);
    EXPECT_TRUE(log.contains("Interstitial requested: LevelEndInterstitial (date check off)"));
}

TEST_F(ResultTest, TheResultPutsThePlayViewAway) {
    play(1, 1, 3);
    end_mission(true);
    EXPECT_FALSE(crosshair->IsAutoShootAllowed);
    EXPECT_EQ(prefs().get_int("AutoShoot"), 1);  // the stored choice stays
    for (const char* path : {"panels/weapons", "fps_player", "panels/play_canvas", "panels/play_ui_canvas",
                             "panels/ingame_penel", "panels/pause_panel", "panels/scrath_panel"})
        EXPECT_FALSE(active(path)) << path;
}

TEST_F(ResultTest, AFailedMissionStoresNothingAndClearsTheEnemies) {
    play(2, 2, 5);
    // Taken after open(), so keys written by the HUD's first run are in both copies.
    const auto before = stored_except_playing_first_time();
    end_mission(false);
    EXPECT_GT(gui().total_coins, 0);  // computed, yet neither stored nor shown
    EXPECT_EQ(stored_except_playing_first_time(), before);
    EXPECT_EQ(prefs().get_int("Playing_first_time", -1), 0);
    EXPECT_EQ(text("labels/end_coins"), "");
    EXPECT_TRUE(active("panels/fail_panel"));
    EXPECT_FALSE(active("panels/success_panel"));
    for (const char* path : {"panels/ingame_penel", "panels/pause_panel", "panels/scrath_panel"})
        EXPECT_FALSE(active(path)) << path;
    // A lost mission also switches the enemies off, so they do not go on behind the result.
    for (int i = 0; i < kEnemies; ++i) EXPECT_FALSE(active("enemy_" + std::to_string(i))) << i;
}

TEST_F(ResultTest, FirstClearOfMissionNineBringsThreeAirStrikes) {
    play(9, 9, 4, [](PrefsStore& p) { p.set_int("air_strike_count", 2); });
    end_mission(true);
    // The 2 stored strikes plus 3 for the first clear. Mission 9 counts as new because it equals
    // the unlocked number.
    EXPECT_EQ(prefs().get_int("air_strike_count"), 5);
    EXPECT_EQ(prefs().get_int("levels_unlocked"), 10);
}

TEST_F(ResultTest, AReplayOfMissionNineBringsNoAirStrikes) {
    // With 10 unlocked, mission 9 has been cleared before, so neither the strikes nor a further
    // level is due.
    play(9, 10, 4, [](PrefsStore& p) { p.set_int("air_strike_count", 2); });
    end_mission(true);
    EXPECT_EQ(prefs().get_int("air_strike_count"), 2);
    EXPECT_EQ(prefs().get_int("levels_unlocked"), 10);
}

TEST_F(ResultTest, AReplayPaysNoBonusUnlocksNothingGivesNoSecondGiftButCountsTheWin) {
    play(kGiftMission, 5, 6, [](PrefsStore& p) {
        // Marks the gift of mission 2 as already granted; the key is the mission number followed
        // by "weapon".
        p.set_int("2weapon", 1);
        p.set_int("RunningLevel", 3);
    });
    end_mission(true);
    EXPECT_EQ(gui().total_coins % 6, 0);
    EXPECT_GE(gui().total_coins, 6 * 20);
    // This bound is what rules out a bonus. The bonus of 30 is itself a multiple of 6, so the
    // remainder check would let it through, but the smallest pay with it is 120 + 30 = 150, above
    // the 144 allowed here.
    EXPECT_LE(gui().total_coins, 6 * 24);
    EXPECT_EQ(prefs().get_int("levels_unlocked"), 5);
    EXPECT_FALSE(active("panels/gift_2"));
    // The win counter goes up on a replay too, unlike the unlocked levels.
    EXPECT_EQ(prefs().get_int("RunningLevel"), 4);
}

// Stored values near the integer limit, or wrapped negative by an older build, neither wrap
// nor break the result: coins and counts stop at the top, and damaged values are read in range.
struct StoredLimitCase {
    const char* name;
    int level, unlocked, coins, wins;
    long long coins_counted_from;  // the stored coins as the result reads them
    int unlocked_after, wins_after;
};

class StoredLimitTest : public ResultTest, public ::testing::WithParamInterface<StoredLimitCase> {};

TEST_P(StoredLimitTest, AWinNeverWrapsTheStoredCounts) {
    // Overrides the coins and wins that play() stores, then compares the saved numbers after a
    // single win.
    const StoredLimitCase& c = GetParam();
    play(c.level, c.unlocked, 3, [&](PrefsStore& p) {
        p.set_int("total_coins", c.coins);
        p.set_int("RunningLevel", c.wins);
    });
    end_mission(true);
    // Added as long long, since the sum itself would overflow an int: INT_MAX - 5 plus any pay
    // above 5 has to end at INT_MAX.
    const long long expected = std::min<long long>(c.coins_counted_from + gui().total_coins, INT_MAX);
    EXPECT_GT(gui().total_coins, 0);
    EXPECT_EQ(prefs().get_int("total_coins"), expected);
    EXPECT_EQ(prefs().get_int("levels_unlocked"), c.unlocked_after);
    EXPECT_EQ(prefs().get_int("RunningLevel"), c.wins_after);
}

// The highest value the unlocked count may take; reading and raising it both stop here.
constexpr int kMost = counts::kMostMissions;

// Negative coins are read as 0, so the pay alone is left. An unlocked count of INT_MAX is read as
// kMost and winning that mission keeps it there, while a negative one is read low enough for
// mission 1 to be new and unlock 2. A win counter at INT_MAX stays where it is.
INSTANTIATE_TEST_SUITE_P(
    Limits, StoredLimitTest,
    ::testing::Values(StoredLimitCase{"CoinsJustBelowTheLimit", 2, 2, INT_MAX - 5, 1, INT_MAX - 5, 3, 2},
                      StoredLimitCase{"CoinsWrappedNegative", 2, 2, INT_MIN, 1, 0, 3, 2},
                      StoredLimitCase{"UnlockedAtTheIntegerLimit", kMost, INT_MAX, 10, 1, 10, kMost, 2},
                      StoredLimitCase{"UnlockedWrappedNegative", 1, INT_MIN, 10, 1, 10, 2, 2},
                      StoredLimitCase{"WinsAtTheIntegerLimit", 2, 2, 10, INT_MAX, 10, 3, INT_MAX}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ResultTest, NextAfterTheHighestMissionNumberDoesNotWrap) {
    play(INT_MAX, 1, 3);
    end_mission(true);
    // Going one further from INT_MAX would overflow, so the number has to stay.
    gui().next_button_pressed();
    EXPECT_EQ(GameManager::level_no, INT_MAX);
}

TEST_F(ResultTest, TheGiftOfAMissionIsGrantedOnce) {
    play(kGiftMission, 2, 1);
    end_mission(true);
    EXPECT_TRUE(active("panels/gift_2"));
    // The gift panel takes the radar's place; missions without a gift leave the radar on.
    EXPECT_FALSE(active("hud_canvas/radar"));
    EXPECT_EQ(prefs().get_int("2weapon", -1), 1);
}

struct NoGiftCase {
    const char* name;
    int level;
};

// Covers the three ways to have no gift: an empty entry within the ten, index 10 just past them
// and 40 far beyond. A stored key would claim a gift that was never shown.
class NoGiftTest : public ResultTest, public ::testing::WithParamInterface<NoGiftCase> {};

TEST_P(NoGiftTest, AMissionWithoutAGiftPanelWritesNoKey) {
    play(GetParam().level, 1, 1);
    end_mission(true);
    EXPECT_FALSE(prefs().has_key(std::to_string(GetParam().level) + "weapon"));
    EXPECT_TRUE(active("hud_canvas/radar"));
}

INSTANTIATE_TEST_SUITE_P(Missions, NoGiftTest,
                         ::testing::Values(NoGiftCase{"EmptyEntry", 3}, NoGiftCase{"PastTheList", 10},
                                           NoGiftCase{"PastTheListFarAway", 40}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ResultTest, WinsAreCountedFromTwoAndEverySixthRaisesTheArmourByATenth) {
    GameManager::level_no = 1;
    std::vector<int> armour_at;
    for (int win = 1; win <= 17; ++win) {
        // Each turn loads the scene again in the same world. The stored counts carry over, while
        // the panels start hidden, so an open armour panel belongs to this win alone.
        open();
        end_mission(true);
        const int running = prefs().get_int("RunningLevel");
        // The missing counter reads as 1, so the first win stores 2. The bonus comes when the
        // stored number is a multiple of six, which is after wins 5, 11 and 17; hence the 17
        // turns.
        EXPECT_EQ(running, win + 1);
        if (active("panels/armour_panel")) armour_at.push_back(running);
    }
    EXPECT_EQ(armour_at, (std::vector<int>{6, 12, 18}));
    float expected = 100.f;
    // Repeats the tenth step by step in float, from 100 to 110, 121 and 133.1, so that the exact
    // comparison below sees the same rounding.
    for (int i = 0; i < 3; ++i) expected = expected + expected * 0.1f;
    EXPECT_EQ(prefs().get_float("PlayerArmour"), expected);
    EXPECT_FLOAT_EQ(prefs().get_float("PlayerArmour"), 133.1f);
}

TEST_F(ResultTest, ArmourGrowsFromItsStoredValue) {
    play(1, 1, 1, [](PrefsStore& p) {
        // One win raises this to 6, the next multiple of six, so the bonus is due at once: 110
        // plus a tenth is 121.
        p.set_int("RunningLevel", 5);
        p.set_float("PlayerArmour", 110.f);
    });
    end_mission(true);
    EXPECT_FLOAT_EQ(prefs().get_float("PlayerArmour"), 121.f);
    EXPECT_TRUE(active("panels/armour_panel"));
    EXPECT_FALSE(active("hud_canvas/radar"));
}

TEST_F(ResultTest, AGiftAndTheArmourBonusCanOpenInOneResult) {
    // Meets both conditions in one win: the gift of mission 2 is not granted yet, and the win
    // counter goes from 5 to 6.
    play(kGiftMission, 2, 1, [](PrefsStore& p) { p.set_int("RunningLevel", 5); });
    end_mission(true);
    EXPECT_TRUE(active("panels/gift_2"));
    EXPECT_TRUE(active("panels/armour_panel"));
    EXPECT_TRUE(active("panels/success_panel"));
    EXPECT_FLOAT_EQ(prefs().get_float("PlayerArmour"), 110.f);
}

TEST_F(ResultTest, TheFirstEndStandsAndEveryEndMarksThePlay) {
    play(2, 2, 3);
    gui().game_is_ended(true);
    step_seconds(0.5);
    // Removed to show that the second end writes it again, even though its outcome is ignored.
    prefs().delete_key("Playing_first_time");
    obj("gui").send_message("game_is_ended", false);
    EXPECT_EQ(prefs().get_int("Playing_first_time", -1), 0);
    // Half a second had passed already, so this goes beyond the due time of the first end and also
    // of the late one, had that been accepted.
    step_seconds(1.0);
    EXPECT_TRUE(gui().game_status);
    EXPECT_TRUE(active("panels/success_panel"));
    EXPECT_FALSE(active("panels/fail_panel"));
    EXPECT_EQ(prefs().get_int("levels_unlocked"), 3);
}

TEST_F(ResultTest, TheResultOpensOneSecondAfterTheEnd) {
    play(1, 1, 1);
    gui().game_is_ended(true);
    // One second is 60 frames; stopping two short keeps the check clear of rounding at the limit.
    step(58);
    EXPECT_FALSE(active("panels/success_panel"));
    EXPECT_EQ(gui().Mode, InGameGUI::HudMode::Playing);
    step(2);
    EXPECT_TRUE(active("panels/success_panel"));
    EXPECT_EQ(gui().Mode, InGameGUI::HudMode::Ended);
}

TEST_F(ResultTest, TheResultWaitsWhilePaused) {
    play(1, 1, 1);
    gui().game_is_ended(true);
    step_seconds(0.5);
    gui().paused_btn_pressed();
    // The wait for the result runs on game time. Five seconds at scale 0 add nothing to the 0.5
    // already passed, and the 0.6 after the resume completes it.
    step_seconds(5.0);
    EXPECT_FALSE(active("panels/success_panel"));
    EXPECT_EQ(gui().Mode, InGameGUI::HudMode::Paused);
    gui().resume_pressed();
    step_seconds(0.6);
    EXPECT_TRUE(active("panels/success_panel"));
    EXPECT_EQ(gui().Mode, InGameGUI::HudMode::Ended);
}

TEST_F(ResultTest, APauseInTheFrameOfTheResultDoesNotFreezeTheResult) {
    play(1, 1, 1);
    gui().game_is_ended(true);
    // The frame in which the result falls due, one second or 60 frames from now.
    const int64_t due = world().clock().frame_count() + 60;
    InGameGUI& g = gui();
    World& w = world();
    // The press has to come from an update, because a call between two steps could not share a
    // frame with the result. Whichever of the two comes first, the result must win: no pause
    // panel, and time still running at 1.
    obj("gui").add_component<FramePress>().action = [&g, &w, due] {
        if (w.clock().frame_count() == due) g.paused_btn_pressed();
    };
    step(60);
    ASSERT_TRUE(active("panels/success_panel"));
    EXPECT_FALSE(active("panels/pause_panel"));
    EXPECT_EQ(gui().Mode, InGameGUI::HudMode::Ended);
    EXPECT_EQ(time_scale(), 1.f);
}

// ---- Once the result is shown ----

TEST_F(ResultTest, PlayButtonsDoNothingOnceTheResultIsShown) {
    play(1, 1, 1, [](PrefsStore& p) {
        p.set_int("air_strike_count", 3);
        p.set_int("medic_pack_count", 3);
    });
    // Leaves 50, low enough for a kit to be used if the press were accepted.
    gui().health_changes(50);
    end_mission(true);
    // Made after the result, so the request that the level end logs itself is not counted.
    LogCapture log;
    const int clicks = camera().count("Click");
    for (const char* press :
         {"paused_btn_pressed", "resume_pressed", "air_strike_pressed", "medi_kit_pressed",
          "AutoShootButtonPressed", "knife_btn_pressed", "buy_button_pressed"})
        obj("gui").send_message(press);
    step();
    EXPECT_EQ(gui().Mode, InGameGUI::HudMode::Ended);
    EXPECT_EQ(time_scale(), 1.f);
    EXPECT_FALSE(active("panels/pause_panel"));
    EXPECT_FALSE(active("panels/store_panel"));
    EXPECT_TRUE(active("panels/success_panel"));
    EXPECT_FALSE(crosshair->IsAutoShootAllowed);
    EXPECT_EQ(prefs().get_int("AutoShoot"), 1);
    EXPECT_EQ(jets(), 0);
    EXPECT_EQ(prefs().get_int("air_strike_count"), 3);
    EXPECT_EQ(prefs().get_int("medic_pack_count"), 3);
    EXPECT_EQ(log.count("Interstitial requested:"), 0);
    EXPECT_EQ(camera().count("Click"), clicks);
}

TEST_F(ResultTest, ItemsAreNotSpentOnceTheEndIsDecided) {
    play(1, 1, 1, [](PrefsStore& p) { p.set_int("air_strike_count", 3); });
    // Only the end is decided here; the result is a second away and the mode is still Playing. The
    // refusal therefore cannot rest on the mode.
    gui().game_is_ended(false);
    step();
    gui().air_strike_pressed();
    EXPECT_EQ(jets(), 0);
    EXPECT_EQ(prefs().get_int("air_strike_count"), 3);
}

TEST_F(ResultTest, NextGoesToTheMissionSelectionWithTheFollowingMission) {
    play(4, 4, 2);
    end_mission(true);
    // Stopped by hand, so the 1 expected below must come from the button; the next scene would
    // otherwise start frozen.
    world().clock().set_time_scale(0.f);
    obj("gui").send_message("next_button_pressed");
    obj("gui").send_message("next_button_pressed");  // a double tap goes one mission on
    EXPECT_EQ(time_scale(), 1.f);
    // One on from 4 in spite of two presses, with one loading message and one click: the first
    // press closes the way for the second.
    EXPECT_EQ(GameManager::level_no, 5);
    EXPECT_EQ(gui().level_no, 5);
    EXPECT_TRUE(GameManager1::make_weapon_selection);
    EXPECT_TRUE(active("panels/loading"));
    EXPECT_EQ(recorder("panels/loading").count("start_loading"), 1);
    EXPECT_EQ(std::get<std::string>(recorder("panels/loading").last("start_loading")), "main_menu");
    EXPECT_EQ(camera().count("Click"), 1);
}

TEST_F(ResultTest, NextIsNoWayOutOfAFailedOrRunningMission) {
    play(4, 4, 2);
    // Refused twice for different reasons: here the mission is still running, and below it has
    // ended in a loss.
    gui().next_button_pressed();
    end_mission(false);
    gui().next_button_pressed();
    EXPECT_EQ(GameManager::level_no, 4);
    EXPECT_FALSE(active("panels/loading"));
    EXPECT_FALSE(GameManager1::make_weapon_selection);
}

struct LeaveCase {
    const char* name;
    // A pointer to the button's handler, so both ways of leaving run through the same test.
    void (InGameGUI::*press)();
    const char* message;
    const char* scene;  // "" for a reload of this one
};

class LeaveTest : public ResultTest, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(LeaveTest, LeavingRestoresTimeAndGoesThroughTheLoadingScreen) {
    const LeaveCase& c = GetParam();
    play(3, 3, 1);
    // The pause also stops time, so the scale of 1 expected after leaving has to be restored by
    // the press.
    gui().paused_btn_pressed();  // both are on the pause panel too
    (gui().*c.press)();
    (gui().*c.press)();
    EXPECT_EQ(time_scale(), 1.f);
    EXPECT_TRUE(active("panels/loading"));
    MessageRecorder& loading = recorder("panels/loading");
    EXPECT_EQ(loading.count(c.message), 1);
    // An empty string ends at its first character. The reload names no scene, so there is no
    // argument to compare.
    if (*c.scene) {
        EXPECT_EQ(std::get<std::string>(loading.last(c.message)), c.scene);
    }
    // Leaving in the middle marks the play just as an end does.
    EXPECT_EQ(prefs().get_int("Playing_first_time", -1), 0);
    // Leaving does not move on to another mission, unlike the next button.
    EXPECT_EQ(GameManager::level_no, 3);
    EXPECT_EQ(camera().count("Click"), 2);  // the pause's and the first press's
    gui().resume_pressed();                 // nothing plays on behind the loading screen
    EXPECT_EQ(gui().Mode, InGameGUI::HudMode::Paused);
}

INSTANTIATE_TEST_SUITE_P(
    Buttons, LeaveTest,
    ::testing::Values(LeaveCase{"Restart", &InGameGUI::restart_btn_pressed, "start_loading_loaded", ""},
                      LeaveCase{"Home", &InGameGUI::home_btn_pressed, "start_loading", "main_menu"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ResultTest, BuyAfterAFailureOpensTheStoreReturningToTheFailurePanel) {
    play(2, 2, 1);
    end_mission(false);
    obj("gui").send_message("buy_button_pressed");
    EXPECT_TRUE(active("panels/store_panel"));
    EXPECT_FALSE(active("panels/fail_panel"));
    // The store must lead back to the panel it was opened from: the failure panel here, where the
    // item buttons give the play panel.
    EXPECT_EQ(std::get<ObjectRef>(recorder("panels/store_panel").last("set_prev_panel")),
              ObjectRef(obj("panels/fail_panel")));
    // This button sends its own sound message and not the "Click" of the others.
    EXPECT_EQ(camera().count("play_click_sound"), 1);
}

TEST_F(ResultTest, OkOnAGiftPanelClosesThatPanel) {
    play(kGiftMission, 2, 1);
    end_mission(true);
    // The panel to close travels with the message, so one handler serves the panels of different
    // missions and the result behind stays open.
    obj("gui").send_message("GiftOkPressed", ObjectRef(obj("panels/gift_2")));
    EXPECT_FALSE(active("panels/gift_2"));
    EXPECT_TRUE(active("panels/success_panel"));
    EXPECT_EQ(camera().count("Click"), 1);
}

}  // namespace
}  // namespace holdout::test
