/*
 * Keeps one weapon of an ordered list in hand and its position in the prefs. Every switch ends in
 * draw(), which turns the other models off before turning the chosen one on; ownership is checked
 * by the callers, not there. Cycling and select_and_keep() store the new position, while plain
 * select() leaves the stored one alone.
 */
#include "platform/shooter/weapon_manager.h"

#include "platform/engine/engine_tags.h"
#include "platform/engine/world.h"
#include "platform/shooter/shooter_names.h"

namespace holdout {

void WeaponManager::start() {
    PrefsStore& prefs = world().prefs();
    if (!prefs.has_key(kStoredPositionKey)) prefs.set_int(kStoredPositionKey, 0);
    int stored = prefs.get_int(kStoredPositionKey);
    if (is_owned(stored)) {
        draw(stored);
        return;
    }
    // The stored weapon may not be owned in this level. The fallback does not overwrite the stored
    // choice.
    for (int i = 0; i < static_cast<int>(weapons.size()); ++i) {
        if (is_owned(i)) {
            draw(i);
            return;
        }
    }
    // With nothing owned, -1 switches every model off and current() returns null.
    draw(-1);
}

bool WeaponManager::is_owned(int index) const {
    if (index < 0 || index >= static_cast<int>(weapons.size())) return false;
    Weapon* w = weapons[index].get();
    return w && w->owned;
}

Weapon* WeaponManager::current() const {
    if (current_ < 0 || current_ >= static_cast<int>(weapons.size())) return nullptr;
    return weapons[current_].get();
}

void WeaponManager::draw(int index) {
    // The zoom dial keeps its turn across a switch: the weapon coming up takes it over.
    Weapon* previous = current();
    float zoom = previous ? previous->zoom() : 0.f;
    current_ = index;
    // Tag first, then activation: the weapon coming up finds itself tagged "gun".
    for (int i = 0; i < static_cast<int>(weapons.size()); ++i) {
        Weapon* w = weapons[i].get();
        if (!w) continue;
        w->object().set_tag(std::string(i == index ? tags::kGun : tags::kUntagged));
        if (i != index) w->object().set_active(false);
    }
    if (Weapon* w = current()) {
        w->set_zoom(zoom);
        w->object().set_active(true);
    }
}

void WeaponManager::cycle(int direction) {
    int n = static_cast<int>(weapons.size());
    if (n == 0) return;
    // With nothing in hand, the first step forward tries position 0 and the first step back tries
    // the last.
    int from = current_ < 0 ? (direction > 0 ? -1 : 0) : current_;
    for (int step = 1; step <= n; ++step) {
        // The remainder of a negative number is negative in C++, hence the added n: from 0 back
        // among 4 gives -1, then 3. Step n comes round to the start, so a sole owned weapon is
        // found again.
        int i = ((from + direction * step) % n + n) % n;
        if (!is_owned(i)) continue;
        if (i != current_) draw(i);
        world().prefs().set_int(kStoredPositionKey, i);
        return;
    }
}

void WeaponManager::next() {
    cycle(1);
}

void WeaponManager::previous() {
    cycle(-1);
}

bool WeaponManager::select(int index) {
    if (!is_owned(index)) return false;
    if (index != current_) draw(index);
    return true;
}

bool WeaponManager::select_and_keep(int index) {
    if (!select(index)) return false;
    world().prefs().set_int(kStoredPositionKey, index);
    return true;
}

}  // namespace holdout
