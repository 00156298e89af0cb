#include "ads/ad_label.h"

#include "ads/promotion_support.h"
#include "platform/engine/scene_object.h"

namespace holdout {

void AdLabel::awake() {
    check();
}

void AdLabel::on_enable() {
    check();
}

void AdLabel::start() {
    check();
}

void AdLabel::check() {
    int setting = ad_setting ? ad_setting() : 0;
    if (!network_reachable(world()) || setting <= 1) object().set_active(false);
}

}  // namespace holdout
