/*
 * Schedules the panel's opening on enable and cancels it on disable, so an early hide opens
 * nothing.
 */
#include "hud/open_after_time.h"

namespace holdout {

void OpenAfterTime::on_enable() {
    invoke(&OpenAfterTime::OpenPanel, AfterTIme);
}

void OpenAfterTime::on_disable() {
    cancel_invoke(&OpenAfterTime::OpenPanel);
}

void OpenAfterTime::OpenPanel() {
    set_active(Panel, true);
}

}  // namespace holdout
