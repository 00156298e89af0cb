#pragma once
// Requests for advertisements, sent to the persistent ad object, which answers them.

#include <string_view>

#include "ads/ad_types.h"
#include "platform/engine/object_ref.h"

namespace holdout {

class World;

std::string_view interstitial_name(INTERSTITIALTYPE type);

// Asks the ad object for an interstitial of `type`; nothing happens when there is no ad object.
// `date_checker` lets the ad layer hold the ad back until its waiting time has passed.
void request_interstitial(World& world, ObjectRef ads_obj, INTERSTITIALTYPE type, bool date_checker);

}  // namespace holdout
