/*
 * Sends one analytics event at start if the mission played is not below the stored unlock number,
 * and nothing if the server script or the analytics service is absent.
 */
#include "hud/level_complete_analytics.h"

#include "ads/ads_count_analytics.h"
#include "level/game_manager.h"
#include "platform/engine/world.h"
#include "platform/services/analytics.h"
#include "progress/prefs_keys.h"

namespace holdout {

void level_complete_analytics::start() {
    server_script = find_server_script(world());
    if (!server_script) return;
    const int mission = GameManager::level_no;
    // With 4 stored, mission 4 is reported and mission 3 is not, so this has to run before a win
    // raises the stored number.
    if (mission >= world().prefs().get_int(keys::kLevelsUnlocked)) push_level_complete_data(mission);
}

void level_complete_analytics::push_level_complete_data(int level_no) {
    if (!server_script) server_script = find_server_script(world());
    if (!server_script) return;
    if (auto* analytics = world().service<Analytics>())
        analytics->custom_event(server_script->account_name_is + "_Level_Complete",
                                {{"level_number", level_no}});
}

}  // namespace holdout
