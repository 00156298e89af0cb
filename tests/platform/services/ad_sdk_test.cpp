// The ad SDK stand-in: every callback on a later frame, fill, failures, delays and skips from
// its settings, and the sample ad screen that a player closes, skips or watches.

#include "platform/services/ad_sdk.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/engine/engine_fixture.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/canvas.h"
#include "platform/engine/ui/graphic.h"
#include "platform/engine/ui/rect_transform.h"
#include "platform/services/sample_ad_screen.h"

namespace holdout::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Hears every callback, as "what placement@frame".
class AdListener final : public Component,
                         public AdInitializationListener,
                         public AdLoadListener,
                         public AdShowListener {
  public:
    std::vector<std::string> heard;

    void on_initialization_complete() override { note("initialized"); }
    void on_initialization_failed(AdError error, const std::string&) override {
        note(std::string("init failed ") + to_string(error));
    }
    void on_ad_loaded(const std::string& placement) override { note("loaded " + placement); }
    void on_ad_failed_to_load(const std::string& placement, AdError error, const std::string&) override {
        note("load failed " + placement + " " + to_string(error));
    }
    void on_show_failure(const std::string& placement, AdError error, const std::string&) override {
        note("show failed " + placement + " " + to_string(error));
    }
    void on_show_start(const std::string& placement) override { note("started " + placement); }
    void on_show_click(const std::string& placement) override { note("clicked " + placement); }
    void on_show_complete(const std::string& placement, AdShowCompletion state) override {
        note("complete " + placement + " " + to_string(state));
    }

  private:
    // Stamps the entry with the frame on which the callback arrives, so a test can tell a callback
    // on the next frame from one made at once or later.
    void note(const std::string& what) {
        heard.push_back(what + "@" + std::to_string(world().clock().frame_count()));
    }
};

// Short times keep the tests to few frames. The close and video times differ, so the moment an ad
// ends shows which of the two was applied.
AdSdkSettings quick() {
    AdSdkSettings settings;
    settings.load_seconds = 0.5;  // 30 frames
    settings.close_after_seconds = 1.0;
    settings.video_seconds = 2.0;
    return settings;
}

class AdSdkTest : public EngineTest {
  protected:
    // The listener is a component of a scene object, and the fixture keeps only a plain pointer to
    // it. That pointer is good until a test destroys the object.
    void SetUp() override {
        empty_scene();
        SceneObject& o = active_scene().create_object("listener");
        listener = &o.add_component<AdListener>();
        o.bring_to_life();
    }
    // The SDK as a world service, so that every frame delivers its callbacks.
    AdSdk& make_sdk(AdSdkSettings settings = quick()) {
        // A second call replaces the SDK of the first, so tests that loop over cases take a new
        // reference each round and drop the old one.
        sdk = std::make_shared<AdSdk>(settings);
        world().set_service(sdk);
        return *sdk;
    }
    // Initialised and with `placement` loaded; the callbacks heard so far are cleared.
    AdSdk& loaded_sdk(const std::string& placement, AdSdkSettings settings = quick()) {
        AdSdk& ads = make_sdk(settings);
        ads.initialize("sample", true, listener);
        // Initialisation completes on the next frame, and a load made without it fails with
        // NOT_INITIALIZED, so this frame has to pass before the load.
        step();
        ads.load(placement, listener);
        // The extra 0.05 seconds are three frames at 60 a second, a margin that lets the load
        // finish before the list is cleared.
        step_seconds(settings.load_seconds + 0.05);
        listener->heard.clear();
        return ads;
    }
    // Counts from the current frame, so where it is called matters. Before a step, an offset of 1
    // names the frame about to run: at frame 34 it gives "@35". After the step, an offset of 0
    // names that same frame.
    std::string at(const std::string& what, int frame_from_now) const {
        return what + "@" + std::to_string(world_->clock().frame_count() + frame_from_now);
    }

    AdListener* listener = nullptr;
    std::shared_ptr<AdSdk> sdk;
};

TEST_F(AdSdkTest, InitialisationIsReportedOnTheNextFrame) {
    AdSdk& ads = make_sdk();
    ads.initialize("sample", false, listener);
    // No frame has run since the call, so an entry here would mean that initialize() calls its
    // listener before returning.
    EXPECT_THAT(listener->heard, IsEmpty());
    EXPECT_FALSE(ads.is_initialized());
    step();
    EXPECT_THAT(listener->heard, ElementsAre("initialized@1"));
    EXPECT_TRUE(ads.is_initialized());
}

TEST_F(AdSdkTest, ALoadIsReportedAfterItsDelay) {
    AdSdk& ads = make_sdk();
    ads.initialize("sample", false, listener);
    step();
    ads.load(kInterstitialPlacement, listener);
    // The load takes 30 frames. After 29 it must still be pending, and two more bring the count to
    // 31, just past the end of the delay.
    step(29);
    EXPECT_FALSE(ads.is_ready(kInterstitialPlacement));
    EXPECT_THAT(listener->heard, ElementsAre("initialized@1"));
    step(2);
    EXPECT_TRUE(ads.is_ready(kInterstitialPlacement));
    // Searching from position 0 can match only at the start, so this compares the prefix and
    // leaves the exact frame open.
    EXPECT_EQ(listener->heard.back().rfind("loaded Interstitial_Android@", 0), 0u);
}

struct LoadCase {
    const char* name;
    bool initialise;
    double fill_rate;
    bool fail_initialization;
    const char* placement;
    const char* heard;  // the last callback, frame left out
};

TEST_F(AdSdkTest, LoadsFailAsTheSettingsAndTheCallsSay) {
    // Each later row changes one thing from "filled": the fill rate, the placement, the initialize
    // call or its outcome. A different result can then be traced to that one change.
    const LoadCase cases[] = {
        {"filled", true, 1.0, false, kRewardedPlacement, "loaded Rewarded_Android"},
        {"no fill", true, 0.0, false, kRewardedPlacement, "load failed Rewarded_Android NO_FILL"},
        {"unknown placement", true, 1.0, false, "video", "load failed video UNKNOWN_PLACEMENT"},
        {"before initialising", false, 1.0, false, kRewardedPlacement,
         "load failed Rewarded_Android NOT_INITIALIZED"},
        {"initialisation failed", true, 1.0, true, kRewardedPlacement,
         "load failed Rewarded_Android NOT_INITIALIZED"},
    };
    for (const LoadCase& c : cases) {
        SCOPED_TRACE(c.name);
        AdSdkSettings settings = quick();
        settings.fill_rate = c.fill_rate;
        settings.fail_initialization = c.fail_initialization;
        AdSdk& ads = make_sdk(settings);
        // The same listener serves all the cases, so what it heard in the previous round has to go
        // before this round begins.
        listener->heard.clear();
        if (c.initialise) ads.initialize("sample", false, listener);
        step();
        ads.load(c.placement, listener);
        // Twice the load delay of 0.5 seconds, so that a successful load has time to be reported
        // as well as an early failure.
        step_seconds(1.0);
        ASSERT_FALSE(listener->heard.empty());
        // The initialisation callback, if there is one, is heard first, so the last entry is the
        // result of the load. Cutting at '@' removes its frame number.
        const std::string last = listener->heard.back();
        EXPECT_EQ(last.substr(0, last.find('@')), c.heard);
        EXPECT_EQ(ads.is_ready(c.placement), std::string(c.heard).starts_with("loaded"));
    }
}

TEST_F(AdSdkTest, AFillRateFillsAboutThatShare) {
    AdSdkSettings settings = quick();
    settings.fill_rate = 0.5;
    // Without a delay, the results of all the loads arrive in the single step after the loop.
    settings.load_seconds = 0.0;
    AdSdk& ads = make_sdk(settings);
    ads.initialize("sample", false, listener);
    step();
    for (int i = 0; i < 200; ++i) ads.load(kBannerPlacement, listener);
    step();
    int filled = 0;
    for (const auto& heard : listener->heard) filled += heard.starts_with("loaded");
    // About 100 of the 200 loads should fill. For independent draws the standard deviation is
    // about 7, so limits 40 away from the mean leave ample room for chance.
    EXPECT_GT(filled, 60);
    EXPECT_LT(filled, 140);
}

struct ShowCase {
    const char* name;
    const char* placement;
    bool skip_rewarded;
    double ends_after;  // seconds after the start
    const char* completion;
};

TEST_F(AdSdkTest, WithoutAPlayerAShownAdEndsByItself) {
    // With the times from quick(), an interstitial ends after the 1 second close time and a
    // watched video after its full 2 seconds. A skipped one ends after 1 second, before the video
    // is over.
    const ShowCase cases[] = {
        {"interstitial", kInterstitialPlacement, false, 1.0, "complete Interstitial_Android COMPLETED"},
        {"rewarded watched", kRewardedPlacement, false, 2.0, "complete Rewarded_Android COMPLETED"},
        {"rewarded skipped", kRewardedPlacement, true, 1.0, "complete Rewarded_Android SKIPPED"},
    };
    for (const ShowCase& c : cases) {
        SCOPED_TRACE(c.name);
        AdSdkSettings settings = quick();
        settings.skip_rewarded = c.skip_rewarded;
        AdSdk& ads = loaded_sdk(c.placement, settings);
        ads.show(c.placement, listener);
        EXPECT_FALSE(ads.is_ready(c.placement)) << "a shown ad is used up";
        // Built before the step because at() counts from the current frame, and the start is due
        // on the next one.
        const std::string started = at(std::string("started ") + c.placement, 1);
        step();
        EXPECT_THAT(listener->heard, ElementsAre(started));
        // The two steps bracket the expected end. For an ad of 1 second, the checks fall about 0.9
        // and 1.1 seconds after the start.
        step_seconds(c.ends_after - 0.1);
        EXPECT_EQ(listener->heard.size(), 1u) << "not over yet";
        step_seconds(0.2);
        ASSERT_EQ(listener->heard.size(), 2u);
        EXPECT_EQ(listener->heard[1].substr(0, listener->heard[1].find('@')), c.completion);
        EXPECT_FALSE(ads.showing());
    }
}

TEST_F(AdSdkTest, ShowsThatCannotStartFailOnTheNextFrame) {
    AdSdkSettings failing = quick();
    failing.fail_show = true;
    AdSdk& broken = loaded_sdk(kInterstitialPlacement, failing);
    broken.show(kInterstitialPlacement, listener);
    // This placement was never loaded, so it reports NOT_READY even though fail_show is set. Both
    // failures arrive on the same frame, in the order of the calls.
    broken.show(kRewardedPlacement, listener);
    EXPECT_THAT(listener->heard, IsEmpty());
    const std::string failed = at("show failed Interstitial_Android SHOW_FAILED", 1);
    const std::string not_ready = at("show failed Rewarded_Android NOT_READY", 1);
    step();
    EXPECT_THAT(listener->heard, ElementsAre(failed, not_ready));
    EXPECT_FALSE(broken.is_ready(kInterstitialPlacement)) << "the failed show used it up";
}

TEST_F(AdSdkTest, AListenerThatIsGoneIsSkipped) {
    AdSdk& ads = loaded_sdk(kInterstitialPlacement);
    ads.show(kInterstitialPlacement, listener);
    // The object goes after the show is requested but before its first callback, so both the start
    // and the completion find no listener. Two seconds outlast the 1 second interstitial, which
    // must still end. The listener pointer is not used after this.
    listener->object().destroy();
    step_seconds(2.0);
    EXPECT_FALSE(ads.showing());
}

// The sample ad screen, found by its object names.
class SampleAdScreenTest : public AdSdkTest {
  protected:
    // Looks in the persistent scene, not in the active one that holds the listener. An object
    // waiting to be destroyed counts as gone, and if several share a name the last one visited is
    // returned.
    SceneObject* find(const std::string& name) const {
        SceneObject* found = nullptr;
        world_->scenes().persistent_scene().for_each_object([&](SceneObject& o) {
            if (o.name() == name && !o.is_pending_destroy()) found = &o;
        });
        return found;
    }
    // Gives an empty string when the object or its Text is absent, so a comparison with expected
    // words fails instead of crashing.
    std::string text_of(const std::string& name) const {
        SceneObject* o = find(name);
        Text* text = o ? o->get_component<Text>() : nullptr;
        return text ? text->text : "";
    }
    bool active(const std::string& name) const {
        SceneObject* o = find(name);
        return o && o->active_in_hierarchy();
    }
    // The object must exist and carry a Button, as neither pointer is checked. Tests wait until
    // the button is due before they press it.
    void press(const std::string& name) { find(name)->get_component<Button>()->press(); }
};

TEST_F(SampleAdScreenTest, APlayerClosesAnInterstitialOnceItsCloseIsOffered) {
    AdSdk& ads = loaded_sdk(kInterstitialPlacement);
    ads.set_metadata("gdpr", "consent", "false");
    // With a player set, the ad appears as a screen with buttons and stays until one is pressed.
    // Without this call it would end by itself after its time.
    ads.set_player(&world());
    ads.show(kInterstitialPlacement, listener);
    step();
    ASSERT_TRUE(find("sample_ad"));
    EXPECT_EQ(find("sample_ad")->get_component<Canvas>()->sort_order, SampleAdScreen::kSortOrder);
    EXPECT_EQ(text_of("title"), "Sample ad");
    EXPECT_EQ(text_of("placement"), "Interstitial_Android");
    EXPECT_EQ(text_of("personalised"), "not personalised");
    EXPECT_FALSE(active("close"));
    EXPECT_FALSE(find("skip")) << "only rewarded videos can be skipped";
    // Five times the close time of 1 second, so an ad that ended by itself would be over by now.
    step_seconds(5.0);
    EXPECT_TRUE(ads.showing()) << "with a player, the ad waits for the player";
    EXPECT_TRUE(active("close"));
    press("close");
    step();
    // The press is reported during the step just taken, so the expected frame is the current one,
    // with offset 0.
    EXPECT_EQ(listener->heard.back(), at("complete Interstitial_Android COMPLETED", 0));
    // The completion comes first, and the screen is checked for removal one frame later.
    step();
    EXPECT_FALSE(find("sample_ad"));
}

TEST_F(SampleAdScreenTest, APlayerSkipsOrFinishesARewardedVideo) {
    for (bool watch : {false, true}) {
        SCOPED_TRACE(watch ? "watched" : "skipped");
        AdSdk& ads = loaded_sdk(kRewardedPlacement);
        ads.set_metadata("gdpr", "consent", "true");
        ads.set_player(&world());
        ads.show(kRewardedPlacement, listener);
        step();
        EXPECT_EQ(text_of("personalised"), "personalised");
        EXPECT_TRUE(active("skip"));
        EXPECT_FALSE(active("close"));
        if (watch) {
            // Just past the 2 second video, when the skip button has given way to the close
            // button.
            step_seconds(2.1);
            EXPECT_FALSE(active("skip"));
            ASSERT_TRUE(active("close"));
            press("close");
        } else {
            // Well inside the 2 second video, so the press cuts it short and the completion is
            // SKIPPED.
            step_seconds(0.5);
            press("skip");
        }
        step();
        EXPECT_EQ(listener->heard.back(),
                  at(watch ? "complete Rewarded_Android COMPLETED" : "complete Rewarded_Android SKIPPED", 0));
        step();
        // The next round finds its screen by the same names, so the old one must be gone by now.
        EXPECT_FALSE(find("sample_ad"));
    }
}

// The banner follows the SDK's state: at its edge while shown, gone under a full-screen ad and
// once hidden.
TEST_F(SampleAdScreenTest, ABannerShowsAtItsEdgeAndGivesWayToAFullScreenAd) {
    AdSdk& ads = loaded_sdk(kBannerPlacement);
    // Readiness belongs to a placement, so the interstitial needs its own load and delay besides
    // the banner's.
    ads.load(kInterstitialPlacement, listener);
    step_seconds(quick().load_seconds + 0.05);
    ads.set_metadata("gdpr", "consent", "false");
    ads.set_player(&world());
    ads.banner_set_position(BannerPosition::TopCenter);
    ads.banner_show(kBannerPlacement);
    step();
    ASSERT_TRUE(active("strip"));
    EXPECT_EQ(find("strip")->get_component<RectTransform>()->anchor_min.y, 1.f) << "at the top edge";
    EXPECT_EQ(text_of("details"), "Banner_Android · not personalised");
    ads.show(kInterstitialPlacement, listener);
    // The ad starts on the first of these frames, and the second gives the banner time to follow
    // the changed state.
    step(2);
    EXPECT_FALSE(active("strip")) << "the full-screen ad covers the banner";
    step_seconds(5.0);
    press("close");
    // As above, one frame completes the ad and another lets the banner return without a new
    // banner_show() call.
    step(2);
    EXPECT_TRUE(active("strip"));
    ads.banner_hide();
    step();
    EXPECT_FALSE(active("strip"));
}

}  // namespace
}  // namespace holdout::test
