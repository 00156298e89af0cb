/*
 * Drives a level list towards its last button until the highest open level's button meets the
 * centre marker. Enabling resets the position and speed and switches off the bodies of lower
 * levels; update then tests for contact, scrolls while start is set and, when no drag is on, pulls
 * the list back inside its ends. Contact ends the scroll by clearing start and raises the speed
 * used for that pull.
 */
#include "menus/level_selection_contact_scroll.h"

#include <algorithm>
#include <cmath>

#include "progress/stored_counts.h"

namespace holdout {

namespace {

constexpr float kTouching = 0.2f;     // separation below which the button meets the marker
constexpr float kSettleSpeed = 10.f;  // per second, once the button has met the marker

// A disabled collider counts as none, so a button passed to remove_body can no longer make
// contact.
BoxCollider* live_collider(SceneObject& o) {
    auto* box = o.get_component<BoxCollider>();
    return box && box->enabled() ? box : nullptr;
}

void remove_body(SceneObject& o) {
    if (auto* body = o.get_component<Rigidbody>()) body->set_enabled(false);
    if (auto* box = o.get_component<BoxCollider>()) box->set_enabled(false);
}

// The gap between two boxes centred on their objects, in the plane of the list.
float separation(const BoxCollider& a, const BoxCollider& b) {
    // Box centres 100 apart with widths of 60 and 40 leave a gap of 100 - 50 = 50 on x.
    Vec2 d = world_xy(a.object()) - world_xy(b.object());
    float gap_x = std::abs(d.x) - (a.size.x + b.size.x) * 0.5f;
    float gap_y = std::abs(d.y) - (a.size.y + b.size.y) * 0.5f;
    // A negative gap is an overlap on that axis and counts as 0, so boxes that overlap on both
    // axes are 0 apart.
    return Vec2{std::max(gap_x, 0.f), std::max(gap_y, 0.f)}.length();
}

}  // namespace

SceneObject* levelSelection_Scroll::level_button(int level) const {
    return level >= 0 && level < static_cast<int>(unlocked.size()) ? unlocked[level].get() : nullptr;
}

void levelSelection_Scroll::on_enable() {
    // Undoes the settling speed that an earlier contact left behind.
    speed = 0.2f;
    if (RectTransform* content = panel.get()) content->anchored_position = {0, 0};
    start = true;
    unlocked_level_number = read_count(world().prefs(), counts::kLevelsUnlocked);
    if (SceneObject* current = level_button(unlocked_level_number))
        if (auto* box = current->get_component<BoxCollider>())
            coll_size_x = box->size.x, coll_size_y = box->size.y;
    for (int i = 1; i < unlocked_level_number; ++i)
        if (SceneObject* below = level_button(i)) remove_body(*below);
}

void levelSelection_Scroll::update() {
    SceneObject* current = level_button(unlocked_level_number);
    BoxCollider* marker = mid_coll.get();
    BoxCollider* box = current ? live_collider(*current) : nullptr;
    if (box && marker && separation(*box, *marker) < kTouching) {
        start = false;
        speed = kSettleSpeed;
        // With its collider off, the button fails the live_collider test on later frames, so
        // contact is handled once.
        remove_body(*current);
    }
    // The content moves opposite to the button's place in it: a button at 300 is reached with the
    // content at -300.
    if (start && !bttn.empty() && bttn.back()) LerpToBttn(-along(bttn.back()->object(), Scroll_Type));
    if (!dragging) hold_inside_ends();
}

void levelSelection_Scroll::hold_inside_ends() {
    RectTransform* content = panel.get();
    if (!content || bttn.empty() || !bttn.front() || !bttn.back()) return;
    float at = along(content->object(), Scroll_Type);
    // In a sideways list with buttons from 0 to 900, the content may rest between 0 and -900; at
    // 50 it is pulled to 0, at -950 to -900.
    float first = -along(bttn.front()->object(), Scroll_Type);
    float last = -along(bttn.back()->object(), Scroll_Type);
    // Sideways lists run to the left and upright lists downwards, so the ends swap sides.
    bool past_first = Scroll_Type == ScrollType::HORIZONTAL ? at > first : at < first;
    bool past_last = Scroll_Type == ScrollType::HORIZONTAL ? at < last : at > last;
    if (past_first) {
        LerpToBttn(first);
    } else if (past_last) {
        LerpToBttn(last);
    }
}

void levelSelection_Scroll::LerpToBttn(float position) {
    if (RectTransform* content = panel.get())
        move_toward(content->object(), Scroll_Type, position, snap_factor(world(), speed, true));
}

}  // namespace holdout
