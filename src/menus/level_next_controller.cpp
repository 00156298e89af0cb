/*
 * Spreads a mission's levels over pages that share one set of slot buttons. Enabling takes the
 * page size from the button list, works out the number of pages and picks the opening page from
 * the stored level count. CheckLoackUnlock then fills the slots, and the buttons and swipes change
 * count and come back to it. level_no is read on enabling, so progress stored later shows when the
 * grid is next enabled.
 */
#include "menus/level_next_controller.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>

#include "audio_language/translated_text.h"
#include "menus/level_unlocked_handler.h"
#include "menus/main_menu_1.h"
#include "menus/mission_sel_locking.h"
#include "platform/engine/animator.h"
#include "platform/engine/input.h"
#include "platform/engine/world.h"
#include "progress/stored_counts.h"

namespace holdout {

namespace {

// Tests the upper bound alone: callers must pass an index of 0 or more. A list that is too short
// gives null, which show_slot skips.
SceneObject* entry(const std::vector<ObjectRef>& list, int index) {
    return index < static_cast<int>(list.size()) ? list[index].get() : nullptr;
}

void show_face(SceneObject& button, bool highest) {
    const auto& faces = button.children();
    if (faces.size() > 0) faces[0]->set_active(!highest);
    if (faces.size() > 1) faces[1]->set_active(highest);
}

}  // namespace

// Rounds up, so page p covers p - 1 < panel_no <= p. With 9 levels a page, level 9 gives 1.0 and
// page 1, while level 10 gives 1.11 and page 2. A value beyond the last page opens page 1.
int level_next_controller::opening_page(float panel_no, int total_panels) {
    if (panel_no <= 1.f) return 1;
    for (int p = 2; p <= total_panels + 1; ++p)
        if (static_cast<float>(p - 1) < panel_no && panel_no <= static_cast<float>(p))
            return p > total_panels ? 1 : p;
    return 1;
}

void level_next_controller::on_enable() {
    // Entry 0 is not a slot, hence the minus one; an empty list gives -1 and is caught by the
    // check below.
    LevelsInPanel = static_cast<int>(unlocked_levels.size()) - 1;
    if (LevelsInPanel < 1) {
        spdlog::warn("level_next_controller: unlocked_levels holds no level button");
        return;
    }
    // A last page that is not full still counts; its spare slots stay hidden.
    const int levels = mission_sel_locking::levels_in_mission;
    // Rounds up in whole numbers: 100 levels at 9 a page would give 108 / 9 = 12 pages.
    TotalPanels = (levels + LevelsInPanel - 1) / LevelsInPanel;
    set_active(PanelToOpen, false);
    level_no = read_count(world().prefs(), counts::kLevelsUnlocked);
    panel_no = static_cast<float>(level_no) / static_cast<float>(LevelsInPanel);
    count = opening_page(panel_no, TotalPanels);
    CheckLoackUnlock(count);
}

void level_next_controller::CheckLoackUnlock(int PanelNo) {
    if (LevelsInPanel < 1) return;
    if (PanelNo < 1 || PanelNo > TotalPanels) {
        int nearest = std::clamp(PanelNo, 1, std::max(TotalPanels, 1));
        spdlog::warn("level_next_controller: page {} is not one of 1 to {}; showing page {}", PanelNo,
                     TotalPanels, nearest);
        PanelNo = nearest;
    }
    count = PanelNo;
    int open = mission_sel_locking::unlocked_in_mission(level_no, main_menu_1::mission_no);
    // With 9 slots, slot 1 of page 3 is level 2 * 9 + 1 = 19.
    for (int slot = 1; slot <= LevelsInPanel; ++slot)
        show_slot(slot, (PanelNo - 1) * LevelsInPanel + slot, open);
    set_active(PanelToOpen, true);
}

void level_next_controller::show_slot(int slot, int level, int open) {
    SceneObject* button = entry(unlocked_levels, slot);
    SceneObject* lock = entry(locked_levels, slot);
    if (level > mission_sel_locking::levels_in_mission) {
        if (button) button->set_active(false);
        if (lock) lock->set_active(false);
        return;
    }
    // With 12 levels open, 11 shows its normal face, 12 the highest face, and 13 hides its button
    // and shows its lock.
    if (button && open < level) {
        button->set_active(false);
    } else if (button) {
        if (auto* handler = button->get_component<LevelUnlockedHandler>()) handler->show_level(level);
        button->set_active(true);
        show_face(*button, open == level);
    }
    if (lock) lock->set_active(open < level);
}

void level_next_controller::next_btn_click() {
    count = count >= TotalPanels ? 1 : count + 1;
    turn_page("next");
}

void level_next_controller::pre_btn_click() {
    count = count <= 1 ? TotalPanels : count - 1;
    turn_page("pre");
}

void level_next_controller::turn_page(const char* trigger) {
    set_active(PanelToOpen, false);
    // Shows the page again after the hiding above, so the trigger below goes to an active page.
    CheckLoackUnlock(count);
    if (SceneObject* page = PanelToOpen.get())
        if (auto* animator = page->get_component<Animator>()) animator->set_trigger(trigger);
    if (SceneObject* camera = world().main_camera()) camera->send_message("Click", {}, false);
}

void level_next_controller::off_panels() {
    set_active(PanelToOpen, false);
}

void level_next_controller::Swipe() {
    if (!swipe_.read(world().input(), firstPressPos, secondPressPos)) return;
    currentSwipe = SwipeReader::direction(firstPressPos, secondPressPos);
    // The side is put into reading order first, so the two tests below serve both writing
    // directions.
    const SwipeSide side =
        SwipeReader::in_reading_order(SwipeReader::side(currentSwipe), shown_right_to_left(world()));
    if (side == SwipeSide::Rightward) {
        pre_btn_click();
        spdlog::debug("left swipe");
    }
    if (side == SwipeSide::Leftward) {
        spdlog::debug("right swipe");
        next_btn_click();
    }
}

}  // namespace holdout
