/*
 * Opens or locks every mission slot each time it is enabled, going by the stored count of unlocked
 * levels.
 */
#include "menus/mission_sel_locking.h"

#include "platform/engine/world.h"
#include "progress/stored_counts.h"

namespace holdout {

int mission_sel_locking::unlocked_in_mission(int unlocked, int mission) {
    int reached = unlocked / levels_in_mission;
    // With 60 levels unlocked, mission 1 gets 60 % 55 = 5, mission 2 gets 0, and mission 0 gets
    // the whole 60.
    if (reached == mission) return unlocked % levels_in_mission;
    if (reached < mission) return 0;
    return unlocked;
}

void mission_sel_locking::on_enable() {
    levels_unlocked = read_count(world().prefs(), counts::kLevelsUnlocked);
    int reached = levels_unlocked / levels_in_mission;
    for (int i = 0; i < kSlots; ++i) {
        bool open = i <= reached;
        set_active(mission_unlocked[i], open);
        set_active(mission_locked[i], !open);
        if (SceneObject* camera = world().main_camera()) camera->send_message("Click", {}, false);
    }
}

}  // namespace holdout
