/*
 * Turns the fetched "Priority" number into the shared ad setting, adjusted for weekends and
 * development builds.
 */
#include "ads/read_date.h"

#include <spdlog/spdlog.h>

#include "platform/engine/world.h"
#include "platform/services/calendar.h"

namespace holdout {

void read_date::awake() {
    RemoteConfig* config = world().service<RemoteConfig>();
    if (!config) return;
    config->subscribe(this);
    config->fetch();
}

void read_date::on_disable() {
    if (world().development_build()) return;
    if (RemoteConfig* config = world().service<RemoteConfig>()) config->unsubscribe(this);
}

void read_date::FetchCompleted(const RemoteConfigResponse& response) {
    int setting = response.get_int("Priority", 0);
    spdlog::info("{}", setting);
    const Calendar* calendar = world().service<Calendar>();
    // A weekend raises only a fetched 1 to 2; 0 stays 0. The development override runs last, so
    // such a build ends at 2 whatever was fetched.
    if (setting == 1 && calendar && calendar->is_weekend()) setting = 2;
    if (world().development_build()) setting = 2;
    MyAdSettingValue = setting;
}

}  // namespace holdout
