/*
 * Runs a timed routine that sends falling health values to a bar.
 */
#include "hud/tester.h"

#include <spdlog/spdlog.h>

namespace holdout {

void tester::start() {
    start_routine(run());
}

Routine tester::run() {
    // The waits add up: 70 is sent at 2 seconds, 35 at 5 and 0 at 10.
    co_await wait_seconds(2.f);
    set_health(70, "called 1");
    co_await wait_seconds(3.f);
    set_health(35, "called 2");
    co_await wait_seconds(5.f);
    set_health(0, "called 3");
}

void tester::set_health(int value, const char* line) {
    health = value;
    if (SceneObject* bar = health_bar_obj.get()) bar->send_message("change_health", value, false);
    spdlog::debug("{}", line);
}

}  // namespace holdout
