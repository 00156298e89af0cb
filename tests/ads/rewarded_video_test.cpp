// Rewarded videos: who is paid, and when nothing is.

#include <string>

#include "ads/rewarded_video_receiver.h"
#include "ads_fixture.h"

namespace holdout::test {
namespace {

// Counts its payments instead of granting anything, so a test can tell a missing payment from a
// double one.
class PaidOffer final : public Component, public RewardedVideoReceiver {
  public:
    int paid = 0;
    void VideoAdCompleted() override { ++paid; }
};

class RewardedVideoTest : public AdsTest {
  protected:
    // The object goes into the active scene, so make_world has to come first.
    PaidOffer& offer(const std::string& name) {
        Scene* scene = world().scenes().active_scene();
        return scene->create_object(name).add_component<PaidOffer>();
    }
    // What an offer does when pressed: the target is named only for a video that started.
    bool press(PaidOffer& o) {
        // Naming the target before the show had succeeded would leave a refused offer behind, and
        // the next completed video would pay it.
        if (!ads().ShowRewardVideoAd_NotEnoughCoins()) return false;
        ads().DoubleCoinsButtonObj = ObjectRef(&o.object());
        return true;
    }
};

TEST_F(RewardedVideoTest, AWatchedVideoPaysItsOfferOnceAndIsCounted) {
    make_world();
    // Stored before the ads start; the event at the end must carry this same count.
    prefs().set_int("Reward_ad_count", 1);
    start_ads();
    ASSERT_TRUE(ads().IsRewardedVideiLoaded_NotEnoughCoins());
    PaidOffer& o = offer("double_coins");
    ASSERT_TRUE(press(o));
    EXPECT_FALSE(ads().IsRewardedVideiLoaded_Victory()) << "shown: not ready until reloaded";
    step_seconds(2);
    EXPECT_EQ(o.paid, 1);
    EXPECT_FALSE(ads().DoubleCoinsButtonObj.exists());
    ASSERT_FALSE(events().empty());
    EXPECT_EQ(events().back().name, "acct_For_Reward");
    EXPECT_EQ(events().back().values.at("_Ad_count"), 1);
    // More time passes after the payment to show that the completion isn't delivered twice.
    step_seconds(2);
    EXPECT_EQ(o.paid, 1);
    EXPECT_TRUE(ads().IsRewardedVideiLoaded_Victory()) << "the completion asked for the next video";
}

// The first press comes before start_ads, so no video is ready. Its offer must not be remembered
// when the second one is paid.
TEST_F(RewardedVideoTest, WithNothingReadyNoVideoPlaysAndALaterVideoPaysOnlyItsOwnOffer) {
    make_world();
    PaidOffer& early = offer("early");
    EXPECT_FALSE(press(early));
    EXPECT_FALSE(sdk().showing());
    EXPECT_FALSE(ads().DoubleCoinsButtonObj.exists());
    start_ads();
    PaidOffer& later = offer("later");
    ASSERT_TRUE(press(later));
    step_seconds(2);
    EXPECT_EQ(early.paid, 0);
    EXPECT_EQ(later.paid, 1);
}

TEST_F(RewardedVideoTest, ASkippedVideoPaysNothingAndKeepsItsOfferWaiting) {
    AdWorldSetup setup;
    setup.sdk.skip_rewarded = true;
    make_world(setup);
    start_ads();
    PaidOffer& o = offer("medic_kit_video");
    ASSERT_TRUE(press(o));
    step_seconds(2);
    EXPECT_FALSE(sdk().showing());
    EXPECT_EQ(o.paid, 0);
    // A skip leaves the target set, unlike a failed show, which clears it.
    EXPECT_EQ(ads().DoubleCoinsButtonObj, ObjectRef(&o.object()));
}

TEST_F(RewardedVideoTest, AFailedShowClearsItsOfferSoThatNoLaterAdPaysIt) {
    AdWorldSetup setup;
    setup.sdk.fail_show = true;
    make_world(setup);
    start_ads();
    PaidOffer& o = offer("coin_gift");
    // The press still succeeds here: the show is accepted and its failure is seen only in the
    // frames that follow, so the clearing can't be left to press.
    ASSERT_TRUE(press(o));
    step(3);
    EXPECT_EQ(o.paid, 0);
    EXPECT_FALSE(ads().DoubleCoinsButtonObj.exists());
}

TEST_F(RewardedVideoTest, AnInterstitialThatEndsWhileAnOfferWaitsPaysNothing) {
    AdWorldSetup setup;
    setup.sdk.skip_rewarded = true;
    make_world(setup);
    start_ads();
    PaidOffer& o = offer("double_coins");
    ASSERT_TRUE(press(o));
    step_seconds(2);  // skipped: the offer still waits
    step_seconds(1);
    // The skipped offer is still the named target, so paying it on the end of just any ad would
    // show up here.
    ads().ShowInterstitial(LevelEndInterstitial, false);
    ASSERT_TRUE(sdk().showing());
    step_seconds(2);
    EXPECT_FALSE(sdk().showing());
    EXPECT_EQ(o.paid, 0);
}

TEST_F(RewardedVideoTest, ACompletionAfterItsOfferIsGonePaysNoOneAndDoesNotCrash) {
    make_world();
    start_ads();
    PaidOffer& o = offer("next_mission");
    ASSERT_TRUE(press(o));
    // The offer goes while its video is playing. From here on `o` must not be read, which is why
    // the test checks the reference in the ads and not the count of payments.
    o.object().destroy();
    step_seconds(2);
    EXPECT_FALSE(sdk().showing());
    EXPECT_FALSE(ads().DoubleCoinsButtonObj.exists());
}

TEST_F(RewardedVideoTest, OfflineNoVideoIsOffered) {
    AdWorldSetup setup;
    setup.online = false;
    make_world(setup);
    start_ads();
    // A video has been loaded, so the two refusals below come from the network state and not from
    // an empty stock.
    EXPECT_TRUE(vidora().RewardVideoBool);
    EXPECT_FALSE(ads().IsRewardedVideiLoaded_Victory());
    EXPECT_FALSE(ads().IsRewardedVideiLoaded_NotEnoughCoins());
}

}  // namespace
}  // namespace holdout::test
