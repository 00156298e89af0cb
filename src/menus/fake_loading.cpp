/*
 * Runs a timer that fills a bar and tells the boot script when the time is up.
 */
#include "menus/fake_loading.h"

#include "platform/engine/world.h"

namespace holdout {

void fake_loading::on_enable() {
    AssignImage();
    // The duration moves here because timeToLoad counts elapsed time from now on.
    originalTime = timeToLoad;
    timeToLoad = 0.f;
}

void fake_loading::AssignImage() {
    if (auto* bar = buttonToLoad.get()) bar->fill_amount = 0.f;
    canRun = true;
}

void fake_loading::update() {
    if (!canRun) return;
    timeToLoad += world().clock().delta_time();
    // A duration of 0 shows a full bar instead of dividing by zero.
    if (auto* bar = buttonToLoad.get())
        bar->fill_amount = originalTime > 0.f ? timeToLoad / originalTime : 1.f;
    if (timeToLoad > originalTime) {
        canRun = false;
        if (auto* boot = preloadingscene_script.get()) boot->now_start();
    }
}

}  // namespace holdout
