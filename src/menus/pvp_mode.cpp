/*
 * Runs the carousel by index. NextMap and PreMap move `count`, and LevelsPosition works out the
 * neighbours from it, applies the centre entry's language, shows three entries and stores the
 * index. Every frame, update eases those three toward their slot markers. Swipe stands apart from
 * this and drives the weapon selection instead.
 */
#include "menus/pvp_mode.h"

#include <spdlog/spdlog.h>

#include <utility>

#include "audio_language/translated_text.h"
#include "menus/language_apply.h"
#include "platform/engine/ui/graphic.h"
#include "platform/engine/ui/rect_transform.h"
#include "platform/engine/world.h"
#include "progress/prefs_defaults.h"
#include "progress/prefs_keys.h"

namespace holdout {

namespace {

SceneObject* at(const std::vector<ObjectRef>& list, int index) {
    return index >= 0 && index < static_cast<int>(list.size()) ? list[static_cast<size_t>(index)].get()
                                                               : nullptr;
}

// Interface entries sit by their anchored position, others by their local position.
Vec3 place_of(const SceneObject& o) {
    if (const auto* rt = o.get_component<RectTransform>())
        return {rt->anchored_position.x, rt->anchored_position.y, o.local_position().z};
    return o.local_position();
}

void put(SceneObject& o, Vec3 place, Vec3 scale) {
    // An interface entry takes only x and y from the place; its z stays as it was.
    if (auto* rt = o.get_component<RectTransform>())
        rt->anchored_position = {place.x, place.y};
    else
        o.set_local_position(place);
    o.set_local_scale(scale);
}

}  // namespace

void pvpMode::on_enable() {
    for (int i = 1; i < entries(); ++i) set_active(map[static_cast<size_t>(i)], false);
    PrefsStore& prefs = world().prefs();
    ensure_int(prefs, keys::kLanguageCount, 1);
    count = prefs.get_int(keys::kLanguageCount);
    LevelsPosition();
}

void pvpMode::LevelsPosition() {
    const int L = entries();
    // Index 0 holds no entry, so a usable list has a size of at least 2.
    if (L < 2) {
        spdlog::warn("pvpMode on {}: map holds no entry", object().name());
        return;
    }
    // A stored index from a longer list starts the carousel at its first entry.
    if (count < 1 || count >= L) count = 1;
    center = count;
    // Neighbours wrap past index 0: with a list of size 6 and 5 in the centre, right is 1,
    // hopeRight 2, left 4 and hopeLeft 3.
    right = center + 1 < L ? center + 1 : 1;
    hopeRight = right + 1 < L ? right + 1 : 1;
    left = center >= 2 ? center - 1 : L - 1;
    hopeLeft = left >= 2 ? left - 1 : L - 1;
    // The entry's language is the one the carousel is read in from here on: a right-to-left
    // reader finds the next entry on the left, where its button is.
    if (SceneObject* shown = at(map, center))
        if (auto* language = shown->get_component<language_apply>()) language->apply();
    if (shown_right_to_left(world())) {
        // Only the sides trade places; NextMap still adds one to `count` in either reading
        // direction.
        std::swap(left, right);
        std::swap(hopeLeft, hopeRight);
    }

    for (const ObjectRef& entry : map) set_active(entry, false);
    // The outer entries jump to their markers at once, so that the next turn slides them in from
    // there and not from wherever they last stood.
    for (auto [entry, marker] : {std::pair{hopeLeft, &hopeLeftImage}, std::pair{hopeRight, &hopeRightImage}})
        if (SceneObject* o = at(map, entry))
            if (const SceneObject* m = marker->get()) put(*o, place_of(*m), m->local_scale());
    for (int entry : {left, center, right}) set_active(map[static_cast<size_t>(entry)], true);
    colour_entry(center, Selected);
    colour_entry(left, UnSelected);
    colour_entry(right, UnSelected);
    world().prefs().set_int(keys::kLanguageCount, center);
}

void pvpMode::update() {
    // Catches a `count` set from outside; after NextMap or PreMap the two already agree.
    if (count != center) LevelsPosition();
    // The step is a share of what remains, per frame: at 0.1, about 35% of the way is left after
    // ten frames (0.9 to the tenth power). A speed of 1 jumps straight to the marker.
    const float t = clamp01(speed);
    slide_toward(left, leftImage, t);
    slide_toward(center, centerImage, t);
    slide_toward(right, rightImage, t);
}

void pvpMode::NextMap() {
    count = count + 1 < entries() ? count + 1 : 1;
    click();
    LevelsPosition();
}

void pvpMode::PreMap() {
    // From entry 1 this wraps to the last one, never to the empty index 0: with a list of size 6,
    // 1 goes to 5.
    count = count - 1 >= 1 ? count - 1 : entries() - 1;
    click();
    LevelsPosition();
}

void pvpMode::Swipe() {
    if (!swipe_.read(world().input(), firstPressPos, secondPressPos)) return;
    currentSwipe = SwipeReader::direction(firstPressPos, secondPressPos);
    // Put into reading order first, so the branches below serve both directions without a language
    // check of their own.
    const SwipeSide side =
        SwipeReader::in_reading_order(SwipeReader::side(currentSwipe), shown_right_to_left(world()));
    weapon_selection* weapons = Weapon_Selection.get();
    if (side == SwipeSide::Rightward) {
        if (weapons) weapons->prev_weapon_btn_click();
        spdlog::debug("left swipe");
    }
    if (side == SwipeSide::Leftward) {
        spdlog::debug("right swipe");
        if (weapons) weapons->next_weapon_btn_click();
    }
}

void pvpMode::slide_toward(int entry, const ObjectRef& marker, float t) {
    SceneObject* o = at(map, entry);
    const SceneObject* m = marker.get();
    // A gap in the list or an unset marker leaves the entry where it is.
    if (!o || !m) return;
    put(*o, lerp(place_of(*o), place_of(*m), t), lerp(o->local_scale(), m->local_scale(), t));
}

// The entry's text is on the entry itself or on one of its children.
void pvpMode::colour_entry(int entry, Color32 colour) {
    SceneObject* o = at(map, entry);
    if (!o) return;
    if (auto* text = o->get_component_in_children<Text>(true)) text->color = colour.to_color();
}

void pvpMode::click() {
    if (SceneObject* camera = world().main_camera()) camera->send_message("Click", {}, false);
}

}  // namespace holdout
