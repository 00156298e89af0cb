/*
 * Chooses, for a request, between an SDK ad, the game's own promotion and nothing. Interstitial
 * requests pass the network check and the ad setting in ShowInterstitial, then walk goes down a
 * priority list until a source is used. The SDK side is the VidoraAds component on the same
 * object, looked up at each use; the promotion is only signalled through static notifications.
 * Banners share IsBannerOnScreen, which the panels' banner policy polls to decide whether the
 * promotion strip may show. An SDK interstitial or rewarded video schedules a new load 15 seconds
 * after it is shown.
 */
#include "ads/ad_manager.h"

#include "ads/ads_count_analytics.h"
#include "ads/read_date.h"
#include "ads/vidora_ads.h"
#include "platform/engine/world.h"
#include "platform/services/reachability.h"
#include "progress/object_names.h"
#include "progress/prefs_keys.h"

namespace holdout {

namespace {

constexpr float kReloadDelay = 15.f;  // seconds after an SDK show
constexpr int kLevelStartsPerAd = 4;  // while the ad setting is 0

}  // namespace

AdManager* find_ad_manager(World& world) {
    SceneObject* ads = world.find_with_tag(tags::kAdsObj).get();
    return ads ? ads->get_component<AdManager>() : nullptr;
}

VidoraAds* AdManager::vidora() const {
    return object().get_component<VidoraAds>();
}

void AdManager::count_ad(const std::string& network) const {
    if (auto* counter = object().get_component<Ads_Count_Analytics>()) counter->Push_Ad_Data(network);
}

// Without a way to tell, the network counts as unreachable: no ad is asked for.
bool AdManager::reachable() const {
    const Reachability* reachability = world().service<Reachability>();
    return reachability && reachability->reachable();
}

void AdManager::InitializeAds() {
    // Dropping the stored counter makes the level-start count begin anew with each initialisation.
    world().prefs().delete_key(keys::kCounterForLevelStart);
    if (VidoraAds* v = vidora()) v->InitializeVidoraAds();
}

void AdManager::LoadVidoraAds() {
    if (VidoraAds* v = vidora()) v->LoadVidoraAds();
}

void AdManager::ShowInterstitial(INTERSTITIALTYPE Pr_InitType, bool) {
    if (!reachable()) return;
    const int setting = read_date::MyAdSettingValue;
    switch (Pr_InitType) {
        case SettingsInterstitial:
        case ExitInterstitial:
            if (setting >= 2) ShowInterstitial_MainMenu();
            return;
        case LevelStartInterstitial:
            // Levels below 2, or an unset current_level callback, show no ad and are not counted.
            if (!current_level || current_level() < 2) return;
            if (setting >= 1) {
                // Dropped so that a later change to setting 0 begins a new count instead of
                // resuming an old one.
                world().prefs().delete_key(keys::kCounterForLevelStart);
                ShowInterstitial_LevelLOad();
            } else {
                count_level_start();
            }
            return;
        case PauseInterstitial:
            if (setting >= 2) ShowInterstitial_Pause();
            return;
        case LevelEndInterstitial:
            // Level end has no setting check, but at setting 0 only the SDK can show, since
            // show_custom_inst then raises nothing.
            ShowInterstitial_LevelEnd();
            return;
        default:
            if (setting != 0) show_custom_inst();
            return;
    }
}

// Stores the number of the coming start: from no key, three starts leave 2, 3 and 4, and the
// fourth finds 4 and asks for the ad. The key is then dropped, and the last line begins the next
// round.
void AdManager::count_level_start() {
    PrefsStore& prefs = world().prefs();
    if (!prefs.has_key(keys::kCounterForLevelStart)) prefs.set_int(keys::kCounterForLevelStart, 1);
    if (prefs.get_int(keys::kCounterForLevelStart) >= kLevelStartsPerAd) {
        prefs.delete_key(keys::kCounterForLevelStart);
        ShowInterstitial_LevelLOad();
    }
    prefs.set_int(keys::kCounterForLevelStart, prefs.get_int(keys::kCounterForLevelStart) + 1);
}

void AdManager::ShowInterstitial_MainMenu() {
    walk(MainMenuInitPriority, false);
}

void AdManager::ShowInterstitial_LevelLOad() {
    walk(LevelLoadInitPriority, true);
}

void AdManager::ShowInterstitial_LevelEnd() {
    walk(LevelEndInitPriority, true);
}

void AdManager::ShowInterstitial_Pause() {
    walk(PauseInitPriority, false);
}

// With the default list Vidora, Server, a ready SDK placement shows and ends the walk; otherwise
// its load is requested for a later time and Server leads to the promotion. A token other than
// Vidora ends the walk at the promotion, except Admob when skips_admob is set, which is passed
// over.
void AdManager::walk(const std::vector<std::string>& priority, bool skips_admob) {
    for (const std::string& token : priority) {
        if (token == "Vidora") {
            VidoraAds* v = vidora();
            if (!v) continue;
            if (v->IsPlacementReady(v->InterstitialString)) {
                v->InterstitialBool = false;
                v->show(v->InterstitialString);
                count_ad("vidora");
                invoke(&AdManager::LoadVidoraAds, kReloadDelay);
                return;
            }
            v->LoadThisAd(v->InterstitialString);
            continue;
        }
        if (token == "Admob" && skips_admob) continue;
        show_custom_inst();
        return;
    }
}

void AdManager::show_custom_inst() {
    if (read_date::MyAdSettingValue != 0) On_Show_Custom_Interstitial.raise();
}

void AdManager::ShowBanner(BANNERTYPE) {
    if (!reachable()) return;
    HideBanner();
    On_Show_Custom_Banner.raise();
}

void AdManager::HideBanner() {
    IsBannerOnScreen = false;
    if (VidoraAds* v = vidora()) v->hide_banner();
}

void AdManager::ShowBannerMainMenu(BANNERPOSITION) {
    if (!reachable() || IsAdmobAvailable) return;
    VidoraAds* v = vidora();
    if (!v) return;
    // While BannerBool is false, the SDK banner's load is requested and the promotion strip stands
    // in for it.
    if (v->BannerBool) {
        IsBannerOnScreen = true;
        v->show_banner();
    } else {
        v->LoadThisAd(v->BannerString);
        On_Show_Custom_Banner.raise();
    }
}

void AdManager::ShowBannerInGame(BANNERPOSITION MyBannerPos) {
    if (!reachable()) return;
    HideBanner();
    if (!IsAdmobAvailable) ShowBannerMainMenu(MyBannerPos);
}

bool AdManager::IsRewardedVideiLoaded_Victory() {
    VidoraAds* v = vidora();
    return reachable() && v && v->IsPlacementReady(v->RewardVideoString);
}

bool AdManager::IsRewardedVideiLoaded_NotEnoughCoins() {
    return IsRewardedVideiLoaded_Victory();
}

bool AdManager::ShowRewardVideoAd_Victory() {
    VidoraAds* v = vidora();
    if (!v || !v->IsPlacementReady(v->RewardVideoString)) {
        // Forgets the offer, so that a failed attempt leaves no earlier target for a reward.
        DoubleCoinsButtonObj = {};
        return false;
    }
    v->RewardVideoBool = false;
    v->show(v->RewardVideoString);
    count_ad("reward");
    invoke(&AdManager::LoadVidoraAds, kReloadDelay);
    return true;
}

bool AdManager::ShowRewardVideoAd_NotEnoughCoins() {
    return ShowRewardVideoAd_Victory();
}

void AdManager::SHOW_Init() {
    ShowInterstitial_LevelEnd();
}

void AdManager::SHOW_Banner_Test() {
    ShowBanner(SimpleBanner);
}

}  // namespace holdout
