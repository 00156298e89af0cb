/*
 * Sends an analytics event with the stored failure count of an early mission, then raises that
 * count; without the server script neither happens.
 */
#include "hud/level_fail_analytics.h"

#include <string>

#include "ads/ads_count_analytics.h"
#include "level/game_manager.h"
#include "platform/engine/world.h"
#include "platform/services/analytics.h"
#include "progress/prefs_keys.h"

namespace holdout {

namespace {

constexpr int kLastReportedMission = 5;

}  // namespace

void Level_Fail_Analytics::start() {
    const int mission = GameManager::level_no;
    if (mission > kLastReportedMission) return;
    server_script = find_server_script(world());
    if (!server_script) return;
    PrefsStore& prefs = world().prefs();
    const std::string key = keys::level_fail_count(mission);
    const int failures = prefs.get_int(key);
    if (auto* analytics = world().service<Analytics>())
        analytics->custom_event(server_script->account_name_is + "_Level_no_" + std::to_string(mission),
                                {{"_Fail_count_is", failures}});
    // Raised after the event, which therefore carries the failures before this one: a stored 2 is
    // sent as 2 and saved as 3, even with no analytics service to send it.
    prefs.set_int(key, failures + 1);
}

}  // namespace holdout
