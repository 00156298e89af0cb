// The rewarded-video offers: when they show, and what each kind grants.

#include <string>

#include "ads/ads_fixture.h"
#include "hud/reward_video_interface.h"
#include "platform/engine/ui/graphic.h"
#include "progress/prefs_keys.h"

namespace holdout::test {
namespace {

// Builds one rewarded-video offer and checks when it can be seen and what finishing a video
// grants. A test makes a world, calls offer(), sets the fields that choose the kind of reward, and
// then presses the button or calls VideoAdCompleted() directly, which grants the reward without
// playing an ad. start_ads() is what makes a video available. Results are read from the prefs, the
// shared number text and the reward panel.
class RewardOfferTest : public AdsTest {
  protected:
    reward_video_interface& offer() {
        Scene& scene = *world().scenes().active_scene();
        SceneObject& o = scene.create_object("offer");
        o.add_component<Image>();
        SceneObject& caption = scene.create_object("caption", &o);
        number = Ref<Text>(&caption.add_component<Text>());
        panel = ObjectRef(&scene.create_object("reward_panel"));
        panel->set_active(false);
        auto& video = o.add_component<reward_video_interface>();
        video.panel_to_enable_for_reward = panel;
        // Both text fields point at the same Text, so a test can read number whichever of the two
        // a kind writes to.
        video.coins_text = number;
        video.NumberText = number;
        return video;
    }
    static bool shown(const reward_video_interface& v) {
        // The picture and the caption must both be visible. children()[0] is the caption, the only
        // child offer() creates.
        return v.object().get_component<Image>()->enabled() && v.object().children()[0]->active_self();
    }
    // The offer's object goes off and on again, as when its panel reopens.
    void reopen(reward_video_interface& v) {
        // offer() adds the component to an active object before the test has chosen a kind, so
        // switching it off and on lets the offer look at its fields again.
        v.object().set_active(false);
        v.object().set_active(true);
    }

    Ref<Text> number;
    ObjectRef panel;
};

TEST_F(RewardOfferTest, AnOfferShowsOnlyWhileAVideoCanPlay) {
    make_world();
    reward_video_interface& v = offer();
    v.ifMedicKit = true;
    // No ads have been started yet, so the first reopening finds no video and keeps the offer
    // hidden.
    reopen(v);
    EXPECT_FALSE(shown(v));
    start_ads();
    reopen(v);
    EXPECT_TRUE(shown(v));
    v.double_coins_pressed();
    EXPECT_FALSE(shown(v)) << "hidden at once";
    // The ad manager keeps the pressed offer's object, so it knows who waits for the reward. The
    // next test checks that nothing is kept when no video can play.
    EXPECT_EQ(ads().DoubleCoinsButtonObj, ObjectRef(&v.object()));
}

TEST_F(RewardOfferTest, PressedWithNoVideoReadyNoOneWaitsForAReward) {
    make_world();
    reward_video_interface& v = offer();
    v.is_double_coins = true;
    v.double_coins_pressed();
    EXPECT_FALSE(ads().DoubleCoinsButtonObj.exists());
    EXPECT_FALSE(sdk().showing());
}

// The start of the range is included and the end is not, so 5 to 10 gives 5, 6, 7, 8 or 9. Many
// draws make a stray 10 likely to show up.
TEST_F(RewardOfferTest, ARandomCoinGiftStaysBelowTheEndOfItsRange) {
    make_world();
    reward_video_interface& v = offer();
    v.is_any_panel_to_enable = true;
    v.random_coins_or_not = true;
    v.random_range_start = 5;
    v.random_range_end = 10;
    int total = 0;
    for (int i = 0; i < 200; ++i) {
        v.VideoAdCompleted();
        const int given = std::stoi(number->text);
        EXPECT_GE(given, 5);
        EXPECT_LE(given, 9);
        total += given;
    }
    // The new world starts without coins, so the stored total must equal the sum of the gifts
    // shown on the label.
    EXPECT_EQ(prefs().get_int(keys::kTotalCoins), total);
    EXPECT_TRUE(panel->active_self());
}

TEST_F(RewardOfferTest, AWeaponUnlocksWithTheLastOfItsVideosAndBecomesTheChosenOne) {
    make_world();
    reward_video_interface& v = offer();
    v.IsUnlockCarsOrWeapons = true;
    v.num = 4;
    v.HowManyAds = 3;
    reopen(v);
    EXPECT_EQ(number->text, "0/3");
    // The first two videos only move the progress text. The unlock key must stay absent and the
    // panel closed until the third.
    for (const char* progress : {"1/3", "2/3"}) {
        v.VideoAdCompleted();
        reopen(v);
        EXPECT_EQ(number->text, progress);
        EXPECT_FALSE(prefs().has_key(keys::weapons_unlocked(4)));
        EXPECT_FALSE(panel->active_self());
    }
    v.VideoAdCompleted();
    reopen(v);
    EXPECT_EQ(number->text, "3/3");
    EXPECT_EQ(prefs().get_int(keys::weapons_unlocked(4)), 1);
    // The unlocked weapon's number, 4, goes into both selection keys, so the player holds it
    // without choosing it by hand.
    EXPECT_EQ(prefs().get_int(keys::kWeaponSelected), 4);
    EXPECT_EQ(prefs().get_int(keys::kMyWeapon), 4);
    EXPECT_TRUE(panel->active_self());
}

TEST_F(RewardOfferTest, EachKindGrantsItsOwnReward) {
    struct Case {
        const char* name;
        // The lambdas capture nothing, so they convert to plain function pointers, and each one
        // sets the single flag that picks its kind.
        void (*kind)(reward_video_interface&);
        std::string_view key;
        int before;
        int after;
    };
    const Case cases[] = {
        {"mission", [](reward_video_interface& v) { v.IsUnlockLevels = true; }, keys::kLevelsUnlocked, 61,
         62},
        {"med_kit", [](reward_video_interface& v) { v.ifMedicKit = true; }, keys::kMedicPackCount, 3, 4},
        {"air_strike", [](reward_video_interface& v) { v.IfAirstrike = true; }, keys::kAirStrikeCount, 2, 3},
        {"ammunition", [](reward_video_interface& v) { v.IsGetAmmoButton = true; }, keys::kTotalCoins, 7, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new world for each case keeps one kind's flag and counts out of the next.
        make_world();
        prefs().set_int(c.key, c.before);
        reward_video_interface& v = offer();
        c.kind(v);
        v.VideoAdCompleted();
        // Mission, med kit and air strike go up by one, as in 61 to 62. The ammunition row expects
        // 7 to stay 7, so that kind must not pay coins.
        EXPECT_EQ(prefs().get_int(c.key), c.after);
    }
}

TEST_F(RewardOfferTest, AnItemOfferComesBackOnceTheNextVideoIsReady) {
    make_world();
    reward_video_interface& v = offer();
    v.IfAirstrike = true;
    v.VideoAdCompleted();
    EXPECT_FALSE(shown(v));
    start_ads();
    // A little over one second, enough for one repeat of the check after the ads have started.
    step_seconds(1.2);
    EXPECT_TRUE(shown(v)) << "the check repeats every second until a video is ready";
}

}  // namespace
}  // namespace holdout::test
