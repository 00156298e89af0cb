/*
 * Turns an interstitial request into a call on the AdManager of the given ad object.
 * request_interstitial returns silently when the reference is empty or the object has no
 * AdManager. Otherwise the manager decides whether anything shows, so the debug line records a
 * request, not an ad.
 */
#include "ads/ad_requests.h"

#include <spdlog/spdlog.h>

#include "ads/ad_manager.h"
#include "platform/engine/scene_object.h"

namespace holdout {

std::string_view interstitial_name(INTERSTITIALTYPE type) {
    switch (type) {
        case SettingsInterstitial:
            return "SettingsInterstitial";
        case ExitInterstitial:
            return "ExitInterstitial";
        case LevelStartInterstitial:
            return "LevelStartInterstitial";
        case PauseInterstitial:
            return "PauseInterstitial";
        case LevelEndInterstitial:
            return "LevelEndInterstitial";
        case SimpleInterstitial:
            return "SimpleInterstitial";
    }
    // Reached only by a value that matches no enumerator, such as 6 from a cast.
    return "UnknownInterstitial";
}

void request_interstitial(World&, ObjectRef ads_obj, INTERSTITIALTYPE type, bool date_checker) {
    SceneObject* ads = ads_obj.get();
    AdManager* manager = ads ? ads->get_component<AdManager>() : nullptr;
    if (!manager) return;
    spdlog::debug("Interstitial requested: {} (date check {})", interstitial_name(type),
                  date_checker ? "on" : "off");
    manager->ShowInterstitial(type, date_checker);
}

}  // namespace holdout
