/*
 * Sends one event for a mission, and only when its number equals the stored counter, which then
 * moves on by one; replays and missions ahead of the counter send nothing.
 */
#include "hud/level_start_analytics.h"

#include "ads/ads_count_analytics.h"
#include "level/game_manager.h"
#include "platform/engine/world.h"
#include "platform/services/analytics.h"
#include "progress/prefs_keys.h"

namespace holdout {

void level_Start_analytics::start() {
    server_script = find_server_script(world());
    int mission = GameManager::level_no;
    // Corrected before the server check, so a level number of 0 becomes 1 even without a server
    // script.
    if (mission <= 0) GameManager::level_no = ++mission;
    if (!server_script) return;
    PrefsStore& prefs = world().prefs();
    const int next_to_report = prefs.get_int(keys::kLevelStartCount);
    // With the counter at 3, mission 3 reports and leaves 4; starting 3 again or 5 does nothing.
    if (next_to_report != mission) return;
    if (auto* analytics = world().service<Analytics>())
        analytics->custom_event(server_script->account_name_is + "_Level_Start",
                                {{"level_number", next_to_report}});
    prefs.set_int(keys::kLevelStartCount, prefs.get_int(keys::kLevelStartCount) + 1);
}

}  // namespace holdout
