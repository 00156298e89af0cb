#pragma once
// The ad orchestration on the persistent ad object: whether a placement shows an ad, and from
// which source, the SDK's or the game's own promotion.

#include <functional>
#include <string>
#include <vector>

#include "ads/ad_types.h"
#include "platform/engine/component.h"
#include "platform/engine/notification.h"
#include "platform/engine/object_ref.h"
#include "platform/engine/run_state.h"

namespace holdout {

class VidoraAds;
class Ads_Count_Analytics;
class World;

class AdManager : public Component {
  public:
    static inline RunState<bool> IsBannerOnScreen{false};
    bool IsAdmobAvailable = true;  // true keeps the SDK banner off
    std::vector<std::string> MainMenuInitPriority{"Vidora", "Server"};
    std::vector<std::string> LevelLoadInitPriority{"Vidora", "Server"};
    std::vector<std::string> LevelEndInitPriority{"Vidora", "Server"};
    std::vector<std::string> PauseInitPriority{"Vidora", "Server"};
    // Raised to show the promotion picture and the promotion banner; the promotion components
    // subscribe while they are active, so the orchestration never calls them.
    static inline Notification On_Show_Custom_Interstitial;
    static inline Notification On_Show_Custom_Banner;
    // The offer that receives the reward of the rewarded video now playing.
    ObjectRef DoubleCoinsButtonObj;
    // The mission being played; set by the scene builder, since the mission state lives above.
    std::function<int()> current_level;

    void InitializeAds();
    void LoadVidoraAds();
    void ShowInterstitial(INTERSTITIALTYPE Pr_InitType, bool DateChecker);
    void ShowInterstitial_MainMenu();
    void ShowInterstitial_LevelLOad();
    void ShowInterstitial_LevelEnd();
    void ShowInterstitial_Pause();
    static void show_custom_inst();
    void ShowBanner(BANNERTYPE Pr_BannerType);
    void HideBanner();
    void ShowBannerMainMenu(BANNERPOSITION MyBannerPos);
    void ShowBannerInGame(BANNERPOSITION MyBannerPos);
    bool IsRewardedVideiLoaded_Victory();
    bool IsRewardedVideiLoaded_NotEnoughCoins();
    // True when a video started; only then may the caller name itself the reward target.
    bool ShowRewardVideoAd_Victory();
    bool ShowRewardVideoAd_NotEnoughCoins();
    void SHOW_Init();
    void SHOW_Banner_Test();

  private:
    bool reachable() const;
    void walk(const std::vector<std::string>& priority, bool skips_admob);
    void count_level_start();
    VidoraAds* vidora() const;
    void count_ad(const std::string& network) const;
};

// The AdManager of the persistent ad object; nullptr when there is none.
AdManager* find_ad_manager(World& world);

}  // namespace holdout
