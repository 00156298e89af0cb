/*
 * Deactivates its object when the network is unreachable or unknown, or MyAdSettingValue is 1 or
 * less; nothing here activates it again.
 */
#include "ads/ad_label.h"

#include "ads/read_date.h"
#include "platform/engine/world.h"
#include "platform/services/reachability.h"

namespace holdout {

void AdLabel::hide_when_ads_are_off() {
    const Reachability* reachability = world().service<Reachability>();
    const bool reachable = reachability && reachability->reachable();
    if (!reachable || read_date::MyAdSettingValue <= 1) object().set_active(false);
}

}  // namespace holdout
