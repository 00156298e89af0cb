/*
 * Applies one panel's banner choice and keeps it up to date while the panel is active.
 * apply_policy first takes down the SDK banner, then either asks AdManager for the panel's type or
 * shuts the promotion strip. For types other than DefaultBanner, update then polls the shared
 * AdManager::IsBannerOnScreen and switches the strip off or on to match.
 */
#include "ads/banner_handler_script.h"

#include <spdlog/spdlog.h>

#include "ads/ad_manager.h"
#include "ads/custom_interstitial.h"
#include "platform/engine/world.h"
#include "progress/object_names.h"

namespace holdout {

namespace {

AdManager* ad_manager(const ObjectRef& ads_obj) {
    SceneObject* o = ads_obj.get();
    return o ? o->get_component<AdManager>() : nullptr;
}

}  // namespace

// The strip's own on_enable starts it while CanShowCustomBanner is set. Clearing the flag in awake
// holds back a strip that enables later, and the repeat in start stops one already rotating.
void BannerHandlerScript::silence_promotion_banner_if_hiding() {
    if (!hides()) return;
    if (custom_banner_timer* banner = banner_script.get()) {
        banner->CanShowCustomBanner = false;
        hide_promotion_banner();
    }
}

void BannerHandlerScript::hide_promotion_banner() {
    if (custom_banner_timer* banner = banner_script.get()) {
        // Called must drop too: while it is true, the strip's late_update could show it again and
        // on_btn_banner would return at once.
        banner->Called = false;
        banner->stop_all_routines();
        banner->disable_all();
    }
}

void BannerHandlerScript::apply_policy() {
    ads_obj = world().find_with_tag(tags::kAdsObj);
    IsAdmob = CanDoCHeck = MyBannerTypeToShow != DefaultBanner;
    AdManager* ads = ad_manager(ads_obj);
    if (ads) ads->HideBanner();
    if (MyBannerOption == BANNEROPTION::ShowBanner) {
        if (!ads) return;
        if (IsAdmob && MyBannerTypeToShow == MainMenuBanner)
            ads->ShowBannerMainMenu(MyBannerPosition);
        else if (IsAdmob && MyBannerTypeToShow == InGameBanner)
            ads->ShowBannerInGame(MyBannerPosition);
        else
            ads->ShowBanner(MyBannerTypeToShow);
        return;
    }
    spdlog::debug(MyBannerOption == BANNEROPTION::HideBanner ? "ComeToMe" : "ComeToMe 1");
    if (custom_banner_timer* banner = banner_script.get()) banner->CanShowCustomBanner = false;
    if (ads) ads->HideBanner();
    hide_promotion_banner();
    CanDoCHeck = false;
}

void BannerHandlerScript::update() {
    if (!IsAdmob || !CanDoCHeck) return;
    // count starts at 40, so the first check falls on the 40th update; the reset to 40 is
    // decremented in the same frame, so later checks come 39 updates apart.
    if (count <= 1 && banner_script) {
        if (AdManager::IsBannerOnScreen)
            hide_promotion_banner();
        else if (custom_banner_timer* banner = banner_script.get())
            banner->on_btn_banner();
        count = kCheckEveryFrames;
    }
    --count;
}

void BannerHandlerScript::on_disable() {
    if (AdManager* ads = ad_manager(ads_obj)) ads->HideBanner();
}

bool BannerHandlerScript::receive_message(std::string_view name, const MessageArg&) {
    if (name == "StopBannerCheck") {
        CanDoCHeck = false;
        return true;
    }
    if (name == kRestorePanelBanner) {
        apply_policy();
        return true;
    }
    return false;
}

}  // namespace holdout
