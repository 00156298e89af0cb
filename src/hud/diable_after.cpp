/*
 * Schedules the object's own deactivation on enable and drops the pending call on disable.
 */
#include "hud/diable_after.h"

namespace holdout {

void diable_after::on_enable() {
    invoke(&diable_after::disable, disable_after);
}

void diable_after::on_disable() {
    cancel_invoke(&diable_after::disable);
}

void diable_after::disable() {
    object().set_active(false);
}

}  // namespace holdout
