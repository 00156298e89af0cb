/*
 * Reads the weapon in hand each frame and writes its rounds into two texts, or hides the panel.
 * Texts and panel are changed through helpers that write only when the value differs.
 */
#include "hud/ammo_counter.h"
#include "audio_language/translated_text.h"

#include <string>

namespace holdout {

namespace {

void set_text(Text* t, const std::string& value) {
    if (t && t->text != value) t->text = value;
}

}  // namespace

std::string AmmoCounter::reserve_label(const Weapon& weapon) {
    if (weapon.is_reloading()) return "RELOADING";
    return "/ " + std::to_string(weapon.reserve_ammo());
}

// Compared as floats, so the mark is not rounded: a clip of 30 at the default fraction has its
// mark at 7.5, and 7 rounds are low while 8 are not.
bool AmmoCounter::is_low(const Weapon& weapon) const {
    return static_cast<float>(weapon.ammo_in_clip()) <=
           low_fraction * static_cast<float>(weapon.clip_capacity());
}

void AmmoCounter::update() {
    const WeaponManager* manager = weapons.get();
    const Weapon* weapon = manager ? manager->current() : nullptr;
    if (!weapon || weapon->is_knife()) {
        show(false);
        return;
    }
    show(true);
    Text* clip = clip_text.get();
    set_text(clip, std::to_string(weapon->ammo_in_clip()));
    if (clip) clip->color = is_low(*weapon) ? low : normal;
    // Only the reloading label is a key to translate.
    set_text(reserve_text.get(),
             weapon->is_reloading() ? translated(world(), reserve_label(*weapon)) : reserve_label(*weapon));
}

void AmmoCounter::show(bool on) {
    if (SceneObject* o = panel.get(); o && o->active_self() != on) o->set_active(on);
}

}  // namespace holdout
