/*
 * Lays out the selected mission's levels on one page in a single pass when enabled. The stored
 * level count is turned into the number open in that mission, and that number decides for each
 * index between button and lock, and which button pulses.
 */
#include "menus/level_selection_locking.h"

#include "menus/level_unlocked_handler.h"
#include "menus/main_menu_1.h"
#include "menus/mission_sel_locking.h"
#include "platform/engine/animator.h"
#include "platform/engine/world.h"
#include "progress/stored_counts.h"

namespace holdout {

namespace {

void set_pulse(SceneObject& button, bool on) {
    if (auto* pulse = button.get_component<Animator>()) pulse->set_enabled(on);
}

}  // namespace

void level_selection_locking::on_enable() {
    levels_unlocked = read_count(world().prefs(), counts::kLevelsUnlocked);
    mission_selected = main_menu_1::mission_no;
    int open = mission_sel_locking::unlocked_in_mission(levels_unlocked, mission_selected);
    for (int index = 1; index <= mission_sel_locking::levels_in_mission; ++index) {
        // A short list or an empty entry gives null; the lock at the same index is still set
        // below.
        SceneObject* button =
            index < static_cast<int>(unlocked_levels.size()) ? unlocked_levels[index].get() : nullptr;
        // With 5 open, button 4 shows still, button 5 pulses, and level 6 shows its lock instead
        // of its button.
        if (button && open < index) {
            button->set_active(false);
        } else if (button) {
            if (auto* handler = button->get_component<LevelUnlockedHandler>()) {
                handler->MyLevel = index;
                if (Text* t = handler->MyText.get()) t->text = std::to_string(index);
            }
            button->set_active(true);
            set_pulse(*button, open == index);
        }
        if (index < static_cast<int>(locked_levels.size())) set_active(locked_levels[index], open < index);
    }
}

}  // namespace holdout
