// The level scene with the ad object: the success panel's coin doubling, the mission events, and
// the rate question held back until the result's gifts have been looked at.

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "ads/ad_manager.h"
#include "game_fixture.h"
#include "hud/in_game_gui.h"
#include "level/game_manager.h"
#include "platform/services/analytics.h"
#include "platform/services/reachability.h"

namespace holdout::test {
namespace {

// Plays a mission of the level scene through to its won result, with an ad SDK, a reachability
// state and an analytics recorder registered as services, then checks the coins, events and panels
// that follow. Each test calls open_level first, because it makes the world and leaves the start
// panel up, and win then taps that panel away. The fixture keeps its own pointer to the recorder,
// so sent can count events once the play is over. The derived parameterized fixture reuses both
// steps with the shipped game data and follows the reward panels down to the rate question.
class LevelRewardsTest : public GameTest {
  protected:
    void open_level(int mission, int levels_unlocked, bool online = true,
                    GameConfig config = default_game_config()) {
        // The world comes first because the services and stored values below are put into it. They
        // are all in place before load, so the scene starts with them.
        make_world(std::move(config));
        AdSdkSettings quick;
        // Short times keep the tests quick. The waits in win and in the tests are sized against
        // these half seconds, so longer values here need longer waits there.
        quick.load_seconds = 0.0;
        quick.close_after_seconds = 0.5;
        quick.video_seconds = 0.5;
        world().set_service(std::make_shared<AdSdk>(quick));
        world().set_service(std::make_shared<Reachability>(online ? Reachability::Mode::Online
                                                                  : Reachability::Mode::Offline));
        analytics = std::make_shared<Analytics>();
        world().set_service(analytics);
        // With both tutorial flags set the mission opens as a normal play.
        prefs().set_int("TutFirstLevel", 1);
        prefs().set_int("TutSecondLevel", 1);
        prefs().set_int("levels_unlocked", levels_unlocked);
        prefs().set_int("level_start_count", 1);
        prefs().set_int("total_coins", 100);
        GameManager::level_no = mission;
        load(kLevelScene);
        step();
        // The ad manager is looked up in the world only after the scene has loaded and stepped
        // once. The four further steps give the zero-second load frames in which to finish.
        find_ad_manager(world())->InitializeAds();
        step(4);
    }
    // Ends the mission by calling CallGameWon directly, so no soldier has to be fought. The
    // success panel is expected within 1.5 seconds. A failed ASSERT returns from this helper only,
    // and the calling test goes on.
    void win() {
        tap("start_panel/window/start");
        find("mission")->get_component<GameManager>()->CallGameWon();
        step_seconds(1.5);
        ASSERT_TRUE(active("level_success_panel"));
        step_seconds(1);  // the level-end interstitial closes by itself
    }
    // Matches the end of the name, so an event counts whatever prefix stands before the suffix.
    int sent(const std::string& suffix) const {
        return static_cast<int>(
            std::count_if(analytics->recent().begin(), analytics->recent().end(),
                          [&](const AnalyticsEvent& e) { return e.name.ends_with(suffix); }));
    }
    // Looks at the image's enabled flag rather than at whether the object is active, since that
    // flag is what hides the offer here.
    bool offer_shown() { return find(kOffer)->get_component<Image>()->enabled(); }

    static constexpr const char* kOffer = "level_success_panel/window/double_coins";
    std::shared_ptr<Analytics> analytics;
};

TEST_F(LevelRewardsTest, AWatchedVideoDoublesTheMissionsCoinsOnce) {
    open_level(3, 3);  // a new mission: the bonus alone pays
    win();
    InGameGUI& gui = *world().find_component<InGameGUI>();
    // Taken before the offer is tapped, as the base for both sums: with 100 coins stored and 40
    // earned, the total is 140 after the win and 180 after the video.
    const int coins = gui.total_coins;
    ASSERT_GT(coins, 0);
    EXPECT_EQ(prefs().get_int("total_coins"), 100 + coins);
    ASSERT_TRUE(offer_shown());
    tap(kOffer);
    EXPECT_FALSE(offer_shown()) << "hidden at once, so it cannot be pressed twice";
    step_seconds(1.5);
    EXPECT_EQ(prefs().get_int("total_coins"), 100 + 2 * coins);
    EXPECT_TRUE(active("doubled_panel"));
    EXPECT_EQ(text("doubled_panel/window/coins"), std::to_string(2 * coins));
    gui.reward_video_add_coins();  // a second completion, however it came
    EXPECT_EQ(prefs().get_int("total_coins"), 100 + 2 * coins);
    EXPECT_EQ(sent("_For_Reward"), 1);
}

TEST_F(LevelRewardsTest, OfflineTheOfferStaysHiddenAndNoAdIsShownOrCounted) {
    open_level(2, 3, false);
    win();
    EXPECT_FALSE(offer_shown());
    // Counts cannot be negative, so a sum of zero means that neither event was sent.
    EXPECT_EQ(sent("_For_Vidora") + sent("_For_Reward"), 0);
}

// Winning mission 2 raises levels_unlocked from 2 to 3. A check for a new mission made after that
// raise would take mission 2 for a replay and drop the event.
TEST_F(LevelRewardsTest, ANewMissionsCompletionIsReportedThoughTheResultUnlocksTheNext) {
    open_level(2, 2);
    EXPECT_EQ(sent("_Level_Start"), 0) << "mission 1 has not been reported yet";
    win();
    EXPECT_EQ(prefs().get_int("levels_unlocked"), 3);
    EXPECT_EQ(sent("_Level_Complete"), 1);
}

TEST_F(LevelRewardsTest, AReplayedMissionsCompletionIsNotReported) {
    open_level(1, 3);
    EXPECT_EQ(sent("_Level_Start"), 1);
    win();
    EXPECT_EQ(sent("_Level_Complete"), 0);
}

struct RewardPanelsCase {
    const char* name;
    int mission;
    // Stored as RunningLevel before the win.
    int missions_won_before;
    std::vector<std::string> panels;  // shown over the result, closed in this order
};

class RateQuestionAfterRewardsTest : public LevelRewardsTest,
                                     public ::testing::WithParamInterface<RewardPanelsCase> {};

TEST_P(RateQuestionAfterRewardsTest, TheRateQuestionWaitsUntilEveryRewardPanelIsClosed) {
    const RewardPanelsCase& c = GetParam();
    std::string error;
    auto shipped =
        load_game_config(std::filesystem::path(HOLDOUT_TEST_DATA) / "game.json", std::nullopt, &error);
    ASSERT_TRUE(shipped) << error;  // its missions grant the gift weapons
    // The mission number is also passed as the unlocked count, so the mission is played as a new
    // one.
    open_level(c.mission, c.mission, true, *shipped);
    prefs().set_int("yes_no_rate_us", -1);
    prefs().set_int("RunningLevel", c.missions_won_before);
    win();
    step_seconds(1.5);  // the result's reveal would have ended
    // Only one panel is closed per pass, and the question must still be absent while each is up.
    // For mission 6 that means armour_panel first, then gift_panel_6 half a second after its ok.
    for (const std::string& panel : c.panels) {
        ASSERT_TRUE(active(panel)) << panel;
        EXPECT_FALSE(active("want_to_rate")) << "the question would bury " << panel;
        tap(panel + "/window/ok");
        step_seconds(0.5);
    }
    step_seconds(1.0);
    EXPECT_TRUE(active("want_to_rate"));
}

// The lambda's result becomes part of the test name, so case names must be unique and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Results, RateQuestionAfterRewardsTest,
    ::testing::Values(RewardPanelsCase{"a_gift", 4, 0, {"gift_panel_4"}},
                      RewardPanelsCase{"a_gift_and_the_armour", 6, 5, {"armour_panel", "gift_panel_6"}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace holdout::test
