// From a won mission's result, past the level-end interstitial, NEXT MISSION through the menu to
// the mission after it: as a player taps it, and as the bot does.

#include <cstdio>
#include <functional>
#include <string>

#include "ads/ad_manager.h"
#include "app/autoplay.h"
#include "audio_language/game_manager1.h"
#include "game_fixture.h"
#include "level/game_manager.h"
#include "platform/services/reachability.h"
#include "progress/object_names.h"

namespace holdout::test {
namespace {

const std::string kPage = std::string(names::kLevelGrid) + "/page";

class NextMissionTest : public GameTest {
  protected:
    // Mission `mission` won for the first time, past the interstitial shown over its result.
    void win_mission(int mission) {
        make_world();
        AdSdkSettings quick;
        quick.load_seconds = 0.0;
        quick.close_after_seconds = 0.5;
        world().set_service(std::make_shared<AdSdk>(quick));
        world().set_service(std::make_shared<Reachability>(Reachability::Mode::Online));
        prefs().set_int("TutFirstLevel", 1);
        prefs().set_int("TutSecondLevel", 1);
        prefs().set_int("levels_unlocked", mission);
        GameManager::level_no = mission;
        load(kLevelScene);
        step();
        find_ad_manager(world())->InitializeAds();
        step(4);
        tap(std::string(names::kStartButton));
        find("mission")->get_component<GameManager>()->CallGameWon();
        step_seconds(1.2);
        ASSERT_TRUE(active(std::string(names::kLevelSuccessPanel)));
        ASSERT_TRUE(world().service<AdSdk>()->showing()) << "the level-end interstitial";
        step_seconds(1);  // it ends by itself without a player at the screen
        ASSERT_FALSE(world().service<AdSdk>()->showing());
        ASSERT_EQ(prefs().get_int("levels_unlocked"), mission + 1);
    }
    // Steps until the level scene has come in again, for at most `seconds`.
    void step_until_level(double seconds, const std::function<void()>& before_each = {}) {
        for (int frame = 0; frame < seconds * 60 && !level_scene_back(); ++frame) {
            if (before_each) before_each();
            step();
        }
    }
    bool level_scene_back() const {
        return active_scene() == kLevelScene && active(std::string(names::kStartPanel));
    }
};

TEST_F(NextMissionTest, APlayerTappingNextMissionAndTheNewestLevelPlaysTheNextMission) {
    win_mission(7);
    tap(std::string(names::kNextButton));
    EXPECT_EQ(GameManager::level_no, 8);
    step_seconds(3);
    ASSERT_EQ(active_scene(), kMainMenuScene);
    EXPECT_TRUE(active(std::string(names::kLevelSelectionPanel)));
    EXPECT_FALSE(active(std::string(names::kPlayButton)));
    EXPECT_EQ(text(kPage + "/slot_8/current/number"), "8");
    tap(kPage + "/slot_8");
    step_until_level(5);
    ASSERT_TRUE(level_scene_back());
    EXPECT_EQ(GameManager::level_no, 8);
}

// The bot starts on the success panel: the mission it won was not one it played itself. Where the
// menu's PLAY button sits, the grid holds a locked level after mission 2, an open one after 7 and 9.
TEST_F(NextMissionTest, TheBotGoesOnFromAWonMissionToTheNextOne) {
    for (int mission : {2, 7, 9}) {
        SCOPED_TRACE("mission " + std::to_string(mission));
        win_mission(mission);
        AutoplayBot bot(1, stdout);
        step_until_level(10, [&] { bot.before_frame(world()); });
        ASSERT_TRUE(level_scene_back());
        EXPECT_EQ(GameManager::level_no, mission + 1);
        world_.reset();
        reset_run_state();
    }
}

}  // namespace
}  // namespace holdout::test
