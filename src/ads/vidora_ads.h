#pragma once
// The video-advertising SDK as the ad orchestration uses it: the placement ids, one ready flag
// per placement, and the SDK's callbacks.

#include <string>

#include "platform/engine/component.h"
#include "platform/services/ad_sdk.h"

namespace holdout {

class VidoraAds final : public Component,
                        public AdInitializationListener,
                        public AdLoadListener,
                        public AdShowListener {
  public:
    bool TestingMode = false;
    std::string GameId;
    std::string BannerString = kBannerPlacement;
    bool BannerBool = false;
    std::string InterstitialString = kInterstitialPlacement;
    bool InterstitialBool = false;
    std::string RewardVideoString = kRewardedPlacement;
    bool RewardVideoBool = false;

    void InitializeVidoraAds();
    void LoadVidoraAds();
    bool IsPlacementReady(const std::string& placementId);
    void LoadThisAd(const std::string& placementId);
    // Shows a placement that was ready, with this component as show listener.
    void show(const std::string& placementId);
    void show_banner();
    void hide_banner();

    void on_initialization_complete() override;
    void on_initialization_failed(AdError error, const std::string& message) override;
    void on_ad_loaded(const std::string& placement) override;
    void on_ad_failed_to_load(const std::string& placement, AdError error,
                              const std::string& message) override;
    void on_show_failure(const std::string& placement, AdError error, const std::string& message) override;
    void on_show_start(const std::string& placement) override;
    void on_show_click(const std::string& placement) override;
    void on_show_complete(const std::string& placement, AdShowCompletion state) override;

  private:
    AdSdk* sdk() const;
    void grant_reward();
};

}  // namespace holdout
