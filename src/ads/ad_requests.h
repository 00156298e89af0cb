#pragma once
// Requests for advertisements, made of the ad orchestration on the persistent ad object.

#include <string_view>

#include "ads/ad_types.h"
#include "platform/engine/object_ref.h"

namespace holdout {

class World;

std::string_view interstitial_name(INTERSTITIALTYPE type);

// Asks the ad object's AdManager for an interstitial of `type`; nothing happens when there is
// no ad object. `date_checker` is passed on and has no effect.
void request_interstitial(World& world, ObjectRef ads_obj, INTERSTITIALTYPE type, bool date_checker);

}  // namespace holdout
