/*
 * Keeps a card's stats line in step with the store by polling. Each frame update compares the
 * three stored levels with those last shown and calls show on a difference; show applies the
 * levels to the card's weapon and formats what the weapon then reports.
 */
#include "menus/weapon_stats_text.h"
#include "audio_language/translated_text.h"

#include <fmt/format.h>

#include <cmath>

#include "platform/engine/world.h"
#include "progress/prefs_keys.h"

namespace holdout {

namespace {

// How much nearer things look fully zoomed than with no zoom.
float magnification(float fov) {
    constexpr float kDegrees = 3.14159265f / 180.f;
    // The ratio of the half-angle tangents. If the default were 60 degrees, a zoomed view of 30
    // would give 0.577 / 0.268, shown as 2.2x.
    return std::tan(Weapon::kDefaultFov * 0.5f * kDegrees) / std::tan(fov * 0.5f * kDegrees);
}

}  // namespace

void weapon_stats_text::on_enable() {
    show();
}

// Reading three stored numbers is cheap; formatting only when they change keeps the frame short.
void weapon_stats_text::update() {
    const PrefsStore& prefs = world().prefs();
    if (prefs.get_int(keys::weapon_clip_size(weapon_number), 1) != shown_clip_ ||
        prefs.get_int(keys::weapon_damage(weapon_number), 1) != shown_damage_ ||
        prefs.get_int(keys::weapon_zoom(weapon_number), 1) != shown_zoom_)
        show();
}

void weapon_stats_text::show() {
    const PrefsStore& prefs = world().prefs();
    // Remembered before the null check, so a missing weapon or label does not make update call
    // show every frame. The fallback of 1 must match the one in update.
    shown_clip_ = prefs.get_int(keys::weapon_clip_size(weapon_number), 1);
    shown_damage_ = prefs.get_int(keys::weapon_damage(weapon_number), 1);
    shown_zoom_ = prefs.get_int(keys::weapon_zoom(weapon_number), 1);
    Weapon* w = weapon.get();
    Text* label = text.get();
    if (!w || !label) return;
    // Must precede the reads below, which take the upgraded stats from the weapon.
    w->apply_upgrades(
        stored_upgrade_level(prefs, keys::weapon_clip_size(weapon_number), upgrade_limits.clip_size),
        stored_upgrade_level(prefs, keys::weapon_damage(weapon_number), upgrade_limits.damage),
        stored_upgrade_level(prefs, keys::weapon_zoom(weapon_number), upgrade_limits.zoom));
    // Damage of a whole shot: 8 pellets of 12 give 96. A pellet count below 1 is taken as 1.
    float damage = w->damage_per_pellet() * static_cast<float>(std::max(1, w->stats.pellets));
    if (w->is_knife()) {
        label->text = translated_format(world(), "DAMAGE {:.0f}   MELEE", damage);
        return;
    }
    label->text = translated_format(world(), "DAMAGE {:.0f}   CLIP {}   ZOOM {:.1f}x", damage,
                                    w->clip_capacity(), magnification(w->fully_zoomed_fov()));
}

}  // namespace holdout
