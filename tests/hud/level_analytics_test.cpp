// The level's analytics events and the ad counter, sent through the analytics service.

#include <string>

#include "ads/ads_count_analytics.h"
#include "ads/ads_fixture.h"
#include "hud/level_complete_analytics.h"
#include "hud/level_fail_analytics.h"
#include "hud/level_start_analytics.h"
#include "level/game_manager.h"
#include "progress/prefs_keys.h"

namespace holdout::test {
namespace {

// Checks which plays, failures and shown ads become analytics events, and how the stored counters
// move with them. A test seeds the counters, then either creates a reporter object that sends its
// event during the next step, or works through the ad manager and the counter component on its
// object. The counters hold the number the next event will carry, so a sent event shows the old
// value and leaves the stored one a step higher.
class LevelAnalyticsTest : public AdsTest {
  protected:
    // A level object that reports when it first runs, as in a scene load.
    template <typename T>
    void report(int mission) {
        // The mission is set before the reporter exists, because the component is given no mission
        // of its own and acts during the step below.
        GameManager::level_no = mission;
        world().scenes().active_scene()->create_object("reporter").add_component<T>();
        step();
    }
    // Counters start at 1, so the first failure of a mission is reported as 1 and leaves 2 stored.
    // The world is made before anything is written to its prefs.
    void fresh_install() {
        make_world();
        prefs().set_int(keys::kLevelStartCount, 1);
        for (int level = 1; level <= 5; ++level) prefs().set_int(keys::level_fail_count(level), 1);
        for (auto key : {keys::kVidoraAdCount, keys::kRewardAdCount, keys::kAdmobAdCount})
            prefs().set_int(key, 1);
    }
};

TEST_F(LevelAnalyticsTest, AFirstPlayReportsTheStartAndTheCompletionAndAReplayReportsNeither) {
    fresh_install();
    prefs().set_int(keys::kLevelsUnlocked, 1);
    report<level_Start_analytics>(1);
    ASSERT_EQ(events().size(), 1u);
    EXPECT_EQ(events()[0].name, "acct_Level_Start");
    EXPECT_EQ(events()[0].values.at("level_number"), 1);
    EXPECT_EQ(prefs().get_int(keys::kLevelStartCount), 2);
    report<level_complete_analytics>(1);
    ASSERT_EQ(events().size(), 2u);
    EXPECT_EQ(events()[1].name, "acct_Level_Complete");
    EXPECT_EQ(events()[1].values.at("level_number"), 1);

    // With mission 2 unlocked and the start count at 2, mission 1 now lies behind both stored
    // values, so neither reporter sends anything.
    prefs().set_int(keys::kLevelsUnlocked, 2);  // the result unlocked mission 2
    report<level_Start_analytics>(1);
    report<level_complete_analytics>(1);
    EXPECT_EQ(events().size(), 2u);
    EXPECT_EQ(prefs().get_int(keys::kLevelStartCount), 2);
}

// The start count is still 1 when mission 3 begins, so there is no event and the count stays where
// it was instead of jumping ahead.
TEST_F(LevelAnalyticsTest, AMissionStartedAheadOfTheCountIsNotReported) {
    fresh_install();
    report<level_Start_analytics>(3);
    EXPECT_TRUE(events().empty());
    EXPECT_EQ(prefs().get_int(keys::kLevelStartCount), 1);
}

TEST_F(LevelAnalyticsTest, FailuresOfTheFirstFiveMissionsAreReportedWithTheirCount) {
    fresh_install();
    report<Level_Fail_Analytics>(3);
    report<Level_Fail_Analytics>(3);
    ASSERT_EQ(events().size(), 2u);
    EXPECT_EQ(events()[0].name, "acct_Level_no_3");
    EXPECT_EQ(events()[0].values.at("_Fail_count_is"), 1);
    EXPECT_EQ(events()[1].values.at("_Fail_count_is"), 2);
    // Two failures took the counter from 1 through 2 to 3, one more than the last number reported.
    EXPECT_EQ(prefs().get_int(keys::level_fail_count(3)), 3);

    report<Level_Fail_Analytics>(6);
    EXPECT_EQ(events().size(), 2u);
    // fresh_install() seeds missions 1 to 5 only, so a key for mission 6 could come only from the
    // reporter. Past the fifth mission it must not even start a count.
    EXPECT_FALSE(prefs().has_key(keys::level_fail_count(6)));
}

TEST_F(LevelAnalyticsTest, ThreeInterstitialsAreCountedOneTwoThree) {
    fresh_install();
    start_ads();
    for (int shown = 0; shown < 3; ++shown) {
        ads().ShowInterstitial(LevelEndInterstitial, false);
        // Each round needs an ad really on screen, otherwise the event count below would fail
        // without telling which round went wrong.
        ASSERT_TRUE(sdk().showing()) << shown;
        step_seconds(1);
        step_seconds(1);
    }
    ASSERT_EQ(events().size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(events()[static_cast<size_t>(i)].name, "acct_For_Vidora");
        EXPECT_EQ(events()[static_cast<size_t>(i)].values.at("_Ad_count"), i + 1);
    }
    // Starting from 1, three ads report 1, 2 and 3 and leave 4 for the next one.
    EXPECT_EQ(prefs().get_int(keys::kVidoraAdCount), 4);
}

TEST_F(LevelAnalyticsTest, OnlyTheKnownLowerCaseNetworksAreCounted) {
    fresh_install();
    // The counter sits on the same object as the ad manager, which is why destroying that object
    // takes the analytics away too.
    auto& counter = *ads().object().get_component<Ads_Count_Analytics>();
    // The match is case sensitive: this spelling sends nothing and leaves the count at 1, while
    // the lower-case one below is reported.
    counter.Push_Ad_Data("Admob");
    counter.Push_Ad_Data("");
    EXPECT_TRUE(events().empty());
    EXPECT_EQ(prefs().get_int(keys::kAdmobAdCount), 1);
    counter.Push_Ad_Data("admob");
    ASSERT_EQ(events().size(), 1u);
    EXPECT_EQ(events()[0].name, "acct_For_Admob");
}

TEST_F(LevelAnalyticsTest, WithoutTheAdObjectNothingIsSentOrCounted) {
    fresh_install();
    ads().object().destroy();
    step();
    report<level_Start_analytics>(1);
    report<Level_Fail_Analytics>(1);
    report<level_complete_analytics>(1);
    EXPECT_TRUE(events().empty());
    // Counters must not advance when no event goes out, or the numbering would have a gap once
    // sending works again.
    EXPECT_EQ(prefs().get_int(keys::kLevelStartCount), 1);
    EXPECT_EQ(prefs().get_int(keys::level_fail_count(1)), 1);
}

}  // namespace
}  // namespace holdout::test
