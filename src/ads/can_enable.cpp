#include "ads/can_enable.h"

#include "platform/engine/scene_object.h"

namespace holdout {

void can_enable::on_enable() {
    check();
}

void can_enable::start() {
    check();
}

void can_enable::check() {
    if (ad_setting && ad_setting() == 0) object().set_active(false);
}

}  // namespace holdout
