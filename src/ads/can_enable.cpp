/*
 * Deactivates its object on enable and start when MyAdSettingValue is 0; nothing here activates it
 * again.
 */
#include "ads/can_enable.h"

#include "ads/read_date.h"
#include "platform/engine/scene_object.h"

namespace holdout {

void can_enable::on_enable() {
    check();
}

void can_enable::start() {
    check();
}

void can_enable::check() {
    if (read_date::MyAdSettingValue == 0) object().set_active(false);
}

}  // namespace holdout
