/*
 * Forwards load, show and banner requests to the ad SDK and records what its callbacks report.
 * Finished initialization requests the interstitial and the rewarded video, and load results set
 * or clear the ready flags that IsPlacementReady answers from. A rewarded video watched to its end
 * pays the offer held by the AdManager on the same object. Without an SDK service the requests do
 * nothing.
 */
#include "ads/vidora_ads.h"

#include <spdlog/spdlog.h>

#include "ads/ad_manager.h"
#include "ads/rewarded_video_receiver.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/world.h"

namespace holdout {

// Looked up afresh on each call and null when the world has no such service, so callers must test
// the result.
AdSdk* VidoraAds::sdk() const {
    return world().service<AdSdk>();
}

void VidoraAds::InitializeVidoraAds() {
    TestingMode = world().development_build();
    if (AdSdk* s = sdk()) s->initialize(GameId, TestingMode, this);
}

void VidoraAds::LoadVidoraAds() {
    AdSdk* s = sdk();
    if (!s) return;
    // Only placements not flagged ready are requested: with the interstitial ready and the
    // rewarded video not, just the latter is loaded here.
    if (!InterstitialBool) s->load(InterstitialString, this);
    if (!RewardVideoBool) s->load(RewardVideoString, this);
    if (!BannerBool) s->banner_load(BannerString);
}

bool VidoraAds::IsPlacementReady(const std::string& placementId) {
    if (placementId == InterstitialString) return InterstitialBool;
    if (placementId == RewardVideoString) return RewardVideoBool;
    // Any other id, the banner's included, is answered with false and also triggers a load
    // request, so this query can have a side effect.
    LoadThisAd(placementId);
    return false;
}

void VidoraAds::LoadThisAd(const std::string& placementId) {
    if (AdSdk* s = sdk()) s->load(placementId, this);
}

void VidoraAds::show(const std::string& placementId) {
    if (AdSdk* s = sdk()) s->show(placementId, this);
}

void VidoraAds::show_banner() {
    if (AdSdk* s = sdk()) {
        s->banner_set_position(BannerPosition::BottomCenter);
        s->banner_show(BannerString);
    }
}

void VidoraAds::hide_banner() {
    if (AdSdk* s = sdk()) s->banner_hide();
}

void VidoraAds::on_initialization_complete() {
    // These first loads wait for the SDK to report that it is initialized, and they go out without
    // consulting the ready flags.
    LoadThisAd(InterstitialString);
    LoadThisAd(RewardVideoString);
}

void VidoraAds::on_initialization_failed(AdError error, const std::string& message) {
    spdlog::info("Init Failed: [{}]: {}", to_string(error), message);
}

void VidoraAds::on_ad_loaded(const std::string& placement) {
    spdlog::info("Loaded     {}", placement);
    if (placement == InterstitialString) {
        InterstitialBool = true;
    } else if (placement == RewardVideoString) {
        RewardVideoBool = true;
    } else if (placement == BannerString) {
        spdlog::info("Making Banner true");
        BannerBool = true;
    }
}

void VidoraAds::on_ad_failed_to_load(const std::string& placement, AdError, const std::string&) {
    spdlog::info("Not  Loaded     {}", placement);
    // A failed load withdraws readiness even if an earlier load of the same placement had set the
    // flag.
    if (placement == InterstitialString) InterstitialBool = false;
    if (placement == RewardVideoString) RewardVideoBool = false;
    if (placement == BannerString) BannerBool = false;
}

void VidoraAds::on_show_failure(const std::string& placement, AdError error, const std::string& message) {
    spdlog::info("OnVidoraAdsShowFailure: [{}]: {}", to_string(error), message);
    // A video that never played must not leave its offer waiting for a reward that a later
    // video, asked for by another offer, would then pay.
    if (placement == RewardVideoString)
        if (auto* ads = object().get_component<AdManager>()) ads->DoubleCoinsButtonObj = {};
}

void VidoraAds::on_show_start(const std::string& placement) {
    spdlog::info("OnVidoraAdsShowStart: {}", placement);
}

void VidoraAds::on_show_click(const std::string& placement) {
    spdlog::info("OnVidoraAdsShowClick: {}", placement);
}

void VidoraAds::on_show_complete(const std::string& placement, AdShowCompletion state) {
    LoadThisAd(placement);
    // Only the rewarded placement pays: an interstitial that ends while an offer waits grants
    // nothing to it.
    if (state == AdShowCompletion::Completed && placement == RewardVideoString) {
        grant_reward();
        LoadThisAd(placement);
    }
    spdlog::info("OnVidoraAdsShowComplete: [{}]: {}", to_string(state), placement);
}

void VidoraAds::grant_reward() {
    auto* ads = object().get_component<AdManager>();
    if (!ads) return;
    // The offer may be gone by now (its scene was left while the video played): then no one
    // is paid.
    ObjectRef target = ads->DoubleCoinsButtonObj;
    // The waiting offer is copied and cleared before anyone is paid. A second completion then
    // finds no offer, and an offer that a receiver registers during its callback is not wiped.
    ads->DoubleCoinsButtonObj = {};
    SceneObject* offer = target.get();
    if (!offer) return;
    // Each receiver on the offer's object is told, so an object carrying two of them gets two
    // calls for one video.
    for (RewardedVideoReceiver* receiver : offer->get_components<RewardedVideoReceiver>())
        receiver->VideoAdCompleted();
}

}  // namespace holdout
