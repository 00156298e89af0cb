/*
 * Gives the ad tests a base class that builds a world from an AdWorldSetup and drives it at 60
 * frames a second. make_world has to run first, because the accessors dereference what it creates.
 * A test then usually starts the ads or feeds in a setting, acts through the manager, and reads
 * the result from the SDK, the preferences or the recorded events. Static state lives outside the
 * world and is cleared before and after each test.
 */
#pragma once
// A world with the persistent ad object and the services it talks to: the SDK stand-in, the
// network, the calendar and the analytics, all in memory.

#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "ads/ad_manager.h"
#include "ads/get_data_from_server.h"
#include "ads/read_date.h"
#include "ads/vidora_ads.h"
#include "platform/engine/run_state.h"
#include "platform/engine/world.h"
#include "platform/services/ad_sdk.h"
#include "platform/services/analytics.h"
#include "platform/services/calendar.h"
#include "platform/services/reachability.h"
#include "scenes/ads_object.h"
#include "scenes/game_config.h"

namespace holdout::test {

inline constexpr Date kSaturday{2026, 12, 26};
inline constexpr Date kWednesday{2026, 12, 23};

struct AdWorldSetup {
    bool online = true;
    bool development_build = false;
    Date today = kWednesday;
    AdSdkSettings sdk = quick_sdk();

    // No load time, so placements are ready within a few frames; an ad closes after half a second,
    // about 30 frames.
    static AdSdkSettings quick_sdk() {
        AdSdkSettings s;
        s.load_seconds = 0.0;
        s.close_after_seconds = 0.5;
        s.video_seconds = 0.5;
        return s;
    }
};

class AdsTest : public ::testing::Test {
  protected:
    void SetUp() override { reset(); }
    // The world goes first, so that anything its components still write to static state while
    // being destroyed is cleared as well.
    void TearDown() override {
        world_.reset();
        reset();
    }

    World& make_world(const AdWorldSetup& setup = {}) {
        WorldOptions options;
        options.development_build = setup.development_build;
        world_ = std::make_unique<World>(nullptr, options);
        // The services are set before the scene loads, so the ad object finds them from its first
        // frame.
        world_->set_service(std::make_shared<Reachability>(setup.online ? Reachability::Mode::Online
                                                                        : Reachability::Mode::Offline));
        sdk_ = std::make_shared<AdSdk>(setup.sdk);
        world_->set_service(sdk_);
        analytics_ = std::make_shared<Analytics>();
        world_->set_service(analytics_);
        world_->set_service(std::make_shared<Calendar>(setup.today));
        world_->scenes().register_scene("ads_test", [](Scene& scene) {
            auto* catalogue =
                build_ads_object(scene, default_game_config()).get_component<Get_Data_From_Server>();
            catalogue->account_is = static_cast<account>(-1);  // no row: the name below stays
            // Ends up in event names: a shown interstitial is logged as "acct_For_Vidora".
            catalogue->account_name_is = "acct";
        });
        EXPECT_TRUE(world_->scenes().load("ads_test"));
        step();
        return *world_;
    }

    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) world_->step(1.0 / 60.0);
    }
    // Rounds to the nearest frame, so 2 seconds give 120 even if the product falls just short.
    void step_seconds(double seconds) { step(static_cast<int>(seconds * 60.0 + 0.5)); }

    // The SDK initialised and both full-screen placements loaded.
    void start_ads() {
        ads().InitializeAds();
        step(4);
    }
    // The remote setting as it arrives from a fetch.
    void fetch_setting(int priority) {
        vidora().object().get_component<read_date>()->FetchCompleted(
            RemoteConfigResponse(RemoteConfigResponse::Source::Fetched, {{"Priority", priority}}));
    }

    AdManager& ads() { return *find_ad_manager(*world_); }
    VidoraAds& vidora() { return *ads().object().get_component<VidoraAds>(); }
    AdSdk& sdk() { return *sdk_; }
    PrefsStore& prefs() { return world_->prefs(); }
    World& world() { return *world_; }
    const std::deque<AnalyticsEvent>& events() { return analytics_->recent(); }

  private:
    // Test handlers capture local variables by reference, so one left subscribed would touch dead
    // variables at the next raise.
    static void reset() {
        reset_run_state();
        AdManager::On_Show_Custom_Interstitial.clear();
        AdManager::On_Show_Custom_Banner.clear();
    }

    std::unique_ptr<World> world_;
    std::shared_ptr<AdSdk> sdk_;
    std::shared_ptr<Analytics> analytics_;
};

}  // namespace holdout::test
