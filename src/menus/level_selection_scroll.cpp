/*
 * Slides a level list in a straight line from where it stands to where the highest open level
 * meets the marker. Enabling starts a routine that measures the distance a frame later and sets
 * start; update then moves the panel until the end or a drag clears start. Disabling restores the
 * position saved before the slide.
 */
#include "menus/level_selection_scroll.h"

#include <cmath>

#include "menus/level_next_controller.h"
#include "menus/mission_sel_locking.h"
#include "platform/engine/world.h"
#include "progress/stored_counts.h"

namespace holdout {

void LevelSelectionScroll::on_enable() {
    start_routine(begin_scroll());
}

Routine LevelSelectionScroll::begin_scroll() {
    co_await next_frame();
    time_Fac = 1.f / frames;
    OriginalPos_PanelObj = panel_position();
    if (auto* grid = object().get_component_in_parent<level_next_controller>())
        Levels_Unlocked = grid->unlocked_levels;
    UnLocked_Level = read_count(world().prefs(), counts::kLevelsUnlocked);
    // A count beyond the mission's last level scrolls to level 1 instead.
    if (UnLocked_Level > mission_sel_locking::levels_in_mission) UnLocked_Level = 1;
    SceneObject* marker = Com1.get();
    SceneObject* level = UnLocked_Level < static_cast<int>(Levels_Unlocked.size())
                             ? Levels_Unlocked[UnLocked_Level].get()
                             : nullptr;
    if (!marker || !level) co_return;
    distance = DistanceX(*marker, *level);
    InitalPos = panel_position();
    // DistanceX has no sign, so the direction is fixed here: sideways content moves left and
    // upright content moves up. A distance of 300 from x = 0 gives a goal of x = -300.
    DestPos = Scroll_Type == ScrollType::HORIZONTAL ? InitalPos + Vec3{-distance, 0, 0}
                                                    : InitalPos + Vec3{0, distance, 0};
    start = true;
}

void LevelSelectionScroll::update() {
    if (!start) return;
    // Measured from the fixed starting point, so steps do not build on each other. With 20 frames
    // the first step covers 0.05 of the way and the tenth half of it.
    set_panel_position(InitalPos + (DestPos - InitalPos) * clamp01(time_Fac));
    // Twenty steps of 1/20 add up to a hair over 1: the last step must still land on the goal.
    constexpr float kRoundingSlack = 1e-4f;
    if (time_Fac >= 1.f - kRoundingSlack) start = false;
    time_Fac += 1.f / frames;
}

void LevelSelectionScroll::on_disable() {
    start = false;
    set_panel_position(OriginalPos_PanelObj);
}

void LevelSelectionScroll::StartDrag() {
    // Leaves the panel where the touch caught it; on_disable still puts it back.
    start = false;
}

float LevelSelectionScroll::DistanceX(const SceneObject& a, const SceneObject& b) const {
    return std::abs(along(world_xy(a), Scroll_Type) - along(world_xy(b), Scroll_Type));
}

Vec3 LevelSelectionScroll::panel_position() const {
    SceneObject* p = panel.get();
    if (!p) return {};
    Vec2 at = anchored(*p);
    return {at.x, at.y, 0.f};
}

void LevelSelectionScroll::set_panel_position(Vec3 position) {
    if (SceneObject* p = panel.get()) set_anchored(*p, {position.x, position.y});
}

}  // namespace holdout
