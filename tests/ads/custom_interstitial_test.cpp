// The promotion picture: raised by the ad orchestration, opened by a tap, closed back to the
// panel the player was in; its countdown runs in real time.

#include "ads/custom_interstitial.h"

#include <gtest/gtest.h>

#include "ads/ad_manager.h"
#include "ads/i_button_listner_script.h"
#include "ads/timer_counter.h"
#include "message_recorder.h"
#include "platform/engine/animator.h"
#include "platform/engine/ui/button.h"
#include "promotion_fixture.h"

namespace holdout::test {
namespace {

// The game's own store page, which the interstitial must not promote.
const std::string kOwnLink = kPrefix + kOwnPackage;

class CustomInterstitialTest : public PromotionTest {
  protected:
    // The event is static and outlives the world, so a listener left in it could be called by a
    // later test.
    void TearDown() override { AdManager::On_Show_Custom_Interstitial.clear(); }

    // The interstitial of a scene, with built-in pictures of `links` (entries 1-5); in the
    // level interface when `in_game`, with the pause panel showing.
    Custom_Interstitial& make_interstitial(std::vector<std::string> links, bool in_game = false) {
        // A test that made the catalogue first may already have a scene, and the interstitial must
        // then join that one.
        if (!world().scenes().active_scene()) empty_scene();
        Scene& scene = active_scene();
        SceneObject& holder = scene.create_object("custom_interstitial");
        // Kept inactive while it is put together, so the component does not start before its
        // pictures, links and panels are set.
        holder.set_active(false);
        auto& inst = holder.add_component<Custom_Interstitial>();
        SceneObject& picture = scene.create_object("inst_bg", &holder);
        inst.inst_bg = picture.add_component<RawImage>();
        picture.add_component<Button>().on_click.add_listener([&inst] { inst.open_game(); });
        SceneObject& timer = scene.create_object("timer", &picture);
        timer.set_active(false);
        timer.add_component<Image>();
        timer_ = &timer.add_component<timer_counter>();
        inst.TimerImageObj = timer;
        // Entry 0 is a blank in both lists, so picture k belongs to link k: links of {"", a, b}
        // give the pictures "", "built_in/1" and "built_in/2". With no links at all, just the
        // blank remains.
        inst.inst_images = {""};
        for (size_t k = 1; k < links.size(); ++k) inst.inst_images.push_back("built_in/" + std::to_string(k));
        inst.links = std::move(links);
        inst.own_store_link = kOwnLink;
        if (in_game) {
            // Walks over the addresses of the panel fields, so one loop both creates the panels
            // and fills the fields. Only the pause panel is left active, as if the player had
            // paused.
            for (ObjectRef* panel : {&inst.LevelStartPanel, &inst.PausePanel, &inst.VictoryPanel,
                                     &inst.FailPanel, &inst.SettingsPanel, &inst.RateUsPanel}) {
                SceneObject& p = scene.create_object("panel");
                p.set_active(panel == &inst.PausePanel);
                *panel = p;
            }
            // Records the messages sent to the pause panel, which is how a test sees that its
            // banner was asked to come back.
            pause_banner_ = &inst.PausePanel->add_component<MessageRecorder>();
        }
        holder.set_active(true);
        step();
        return inst;
    }
    void raise() { AdManager::On_Show_Custom_Interstitial.raise(); }
    // Looks at the whole chain of parents, so a picture under an inactive holder counts as not
    // shown.
    bool picture_shown(const Custom_Interstitial& inst) {
        return inst.inst_bg->object().active_in_hierarchy();
    }

    // Both pointers belong to the scene and are set by make_interstitial; pause_banner_ stays null
    // unless in_game was passed.
    timer_counter* timer_ = nullptr;
    MessageRecorder* pause_banner_ = nullptr;
};

// Puts the blank entry 0 in front, so the first id given becomes link 1.
std::vector<std::string> store_links(std::initializer_list<const char*> ids) {
    std::vector<std::string> out{""};
    for (const char* id : ids) out.push_back(kPrefix + id);
    return out;
}

TEST_F(CustomInterstitialTest, ARaisedShowingOpensAValidatedLinkAndClosingRestoresThePanelBanner) {
    Custom_Interstitial& inst = make_interstitial(
        store_links({"com.maker.a", "com.maker.b", "com.maker.c", "com.maker.d", "com.maker.e"}), true);
    EXPECT_TRUE(inst.IsInGame);
    EXPECT_FALSE(picture_shown(inst));
    // Forgets what was heard while the scene was set up, so the count at the end covers this one
    // showing and its close.
    pause_banner_->heard.clear();
    raise();
    ASSERT_TRUE(picture_shown(inst));
    EXPECT_TRUE(Custom_Interstitial::custom_ins_started);
    EXPECT_TRUE(timer_->object().active_in_hierarchy());
    // Any of the five links may be drawn, so only their common beginning can be checked.
    EXPECT_TRUE(inst.SelectedLink.starts_with(kPrefix + "com.maker."));
    // The press runs open_game, which opens the link and closes the picture. SelectedLink keeps
    // its value through the close, so it can still be compared with the log.
    inst.inst_bg->object().get_component<Button>()->press();
    EXPECT_TRUE(logs.contains("Opening URL: " + inst.SelectedLink));
    EXPECT_FALSE(picture_shown(inst));
    EXPECT_FALSE(Custom_Interstitial::custom_ins_started);
    EXPECT_EQ(pause_banner_->count(kRestorePanelBanner), 1);
}

TEST_F(CustomInterstitialTest, DownloadedPicturesReplaceTheFirstTwoEntries) {
    // Filled before the interstitial is made, because the interstitial takes the downloaded
    // entries over as it starts.
    Get_Data_From_Server& catalogue = make_catalogue();
    catalogue.Selected_Inst_images[1] = "promotion/picture/1";
    catalogue.Selected_inst_links[1] = kPrefix + "com.maker.downloaded";
    Custom_Interstitial& inst = make_interstitial(
        store_links({"com.maker.a", "com.maker.b", "com.maker.c", "com.maker.d", "com.maker.e"}));
    EXPECT_FALSE(inst.IsInGame);
    EXPECT_EQ(inst.inst_images[1], "promotion/picture/1");
    EXPECT_EQ(inst.links[1], kPrefix + "com.maker.downloaded");
    // The catalogue was given nothing for entry 2 here, so the built-in link stays.
    EXPECT_EQ(inst.links[2], kPrefix + "com.maker.b");
}

TEST_F(CustomInterstitialTest, OnlyOwnPagesShowNothing) {
    // Five entries with pictures, yet all of them lead to the own page, so there is nothing left
    // to draw and the flag is not raised.
    Custom_Interstitial& inst = make_interstitial({"", kOwnLink, kOwnLink, kOwnLink, kOwnLink, kOwnLink});
    raise();
    EXPECT_FALSE(picture_shown(inst));
    EXPECT_FALSE(Custom_Interstitial::custom_ins_started);
}

TEST_F(CustomInterstitialTest, AFirstShowingWithoutAPictureShowsNothing) {
    // Without links the helper adds no pictures either, so the showing ends before a link is
    // selected.
    Custom_Interstitial& inst = make_interstitial({});
    raise();
    EXPECT_FALSE(picture_shown(inst));
    EXPECT_FALSE(Custom_Interstitial::custom_ins_started);
    EXPECT_TRUE(inst.SelectedLink.empty());
}

TEST_F(CustomInterstitialTest, TheOwnPageIsNeverDrawn) {
    Custom_Interstitial& inst =
        make_interstitial({"", kOwnLink, kOwnLink, kPrefix + "com.maker.c", kOwnLink, kOwnLink});
    // Only entry 3 may be drawn. The draw is random, so one round proves little, but a draw that
    // could land on the other four would almost surely do so within fifty.
    for (int i = 0; i < 50; ++i) {
        raise();
        ASSERT_EQ(inst.SelectedLink, kPrefix + "com.maker.c");
        // Closes the picture so that the next raise is a new showing and not one on top of
        // another.
        inst.UI_Close_btn();
    }
}

TEST_F(CustomInterstitialTest, EveryCloseOfAShownPictureClearsTheFlag) {
    Custom_Interstitial& inst = make_interstitial(store_links({"com.maker.a", "com.maker.b"}));
    raise();
    ASSERT_TRUE(Custom_Interstitial::custom_ins_started);
    // The network goes away and a second showing is refused: the close it makes clears too.
    world().set_service(std::make_shared<Reachability>(Reachability::Mode::Offline));
    raise();
    EXPECT_FALSE(picture_shown(inst));
    EXPECT_FALSE(Custom_Interstitial::custom_ins_started);

    // The fixture's own network service returns, so the last part can start from a picture that is
    // really up.
    world().set_service(network);
    raise();
    ASSERT_TRUE(Custom_Interstitial::custom_ins_started);
    inst.object().set_active(false);  // the scene is left with the picture up
    EXPECT_FALSE(Custom_Interstitial::custom_ins_started);
}

TEST_F(CustomInterstitialTest, OnlyAnActiveInterstitialAnswers) {
    Custom_Interstitial& inst = make_interstitial(store_links({"com.maker.a"}));
    // Switched off only after it has started, so it is the switching off that must silence it.
    inst.object().set_active(false);
    raise();
    EXPECT_FALSE(picture_shown(inst));
}

TEST_F(CustomInterstitialTest, TheCountdownRunsInRealTimeAndStartsAgainAfterAClose) {
    Custom_Interstitial& inst = make_interstitial(store_links({"com.maker.a"}));
    Text& counter = timer_->object().add_component<Text>();
    timer_->counter_text = counter;
    raise();
    step();
    EXPECT_EQ(counter.text, "5");
    // Game time now stands still, so whatever the countdown still does is driven by real time.
    world().clock().set_time_scale(0.f);
    step(frames_in(1.0));
    EXPECT_EQ(counter.text, "4");
    // About 4.9 of the 5 seconds have passed after this, so the timer must still be there. The 0.3
    // seconds that follow bring it to about 5.2, past the end.
    step(frames_in(3.9));
    EXPECT_TRUE(timer_->object().active_in_hierarchy());
    step(frames_in(0.3));
    EXPECT_FALSE(timer_->object().active_in_hierarchy());
    // The full time is put back when the countdown ends, ready for the next showing.
    EXPECT_FLOAT_EQ(timer_->total_time, 5.f);
    inst.UI_Close_btn();
    raise();
    step();
    EXPECT_EQ(counter.text, "5");
    // One frame of the new countdown has already run, so the fill is just below full, hence the
    // tolerance.
    EXPECT_NEAR(timer_->filling_image->fill_amount, 1.f, 0.01f);
}

// The two flags are opposites that swap with each press: out on the first, back on the second.
// Both are checked, since a flag left set would leave the animator with two moves at once.
TEST_F(PromotionTest, TheInfoButtonSlidesThePrivacyButtonOutAndBack) {
    empty_scene();
    SceneObject& privacy = active_scene().create_object("privacy");
    Animator& animator = privacy.add_component<Animator>();
    SceneObject& info = active_scene().create_object("info");
    auto& listener = info.add_component<i_button_listner_script>();
    listener.privacy_policy_button = privacy;
    listener.i_button_listner();
    EXPECT_TRUE(animator.get_bool("move_out"));
    EXPECT_FALSE(animator.get_bool("move_back"));
    listener.i_button_listner();
    EXPECT_FALSE(animator.get_bool("move_out"));
    EXPECT_TRUE(animator.get_bool("move_back"));
}

}  // namespace
}  // namespace holdout::test
