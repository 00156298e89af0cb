/*
 * Follows the player through walking, looking and firing, and removes each hint once its step is
 * done. Every late update settles the covers first; while one is up, no step advances. Walking and
 * looking each record a starting pose on the first frame their hint shows and measure against it
 * afterwards. The look hint is the one hint switched on here.
 */
#include "hud/tutorial_hints.h"

#include <algorithm>
#include <cmath>

#include "platform/shooter/weapon.h"

namespace holdout {

namespace {

bool shows(const ObjectRef& o) {
    const SceneObject* object = o.get();
    return object && object->active_in_hierarchy();
}

float horizontal_distance(Vec3 a, Vec3 b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

// Degrees between two headings, the short way round.
float turn_between(float from, float to) {
    // From 350 to 10 the raw difference is 340, which becomes 20.
    float d = std::fmod(std::fabs(to - from), 360.f);
    return d > 180.f ? 360.f - d : d;
}

}  // namespace

bool TutorialHints::covered() const {
    return std::any_of(covers.begin(), covers.end(), shows);
}

void TutorialHints::late_update() {
    hide_under_covers();
    const PlayerController* p = player.get();
    if (!p || covered_) return;
    follow_walk_step(*p);
    follow_look_step(*p);
    follow_fire_step(*p);
}

void TutorialHints::hide_under_covers() {
    const bool now = covered();
    // Acts only when the state changes, so the list of hidden parts is filled once per cover.
    if (now == covered_) return;
    covered_ = now;
    if (covered_) {
        for (const ObjectRef& part : hidden_under_covers)
            if (SceneObject* o = part.get(); o && o->active_self()) {
                o->set_active(false);
                hidden_.push_back(part);
            }
    } else {
        for (const ObjectRef& part : hidden_) set_active(part, true);
        hidden_.clear();
    }
}

void TutorialHints::follow_walk_step(const PlayerController& p) {
    if (walked_ || !shows(walk_hint)) return;
    if (!walk_watched_) {
        walk_watched_ = true;
        walk_from_ = p.object().position();
        return;
    }
    // Straight-line distance from the start, ignoring height: pacing back and forth within a metre
    // does not count.
    if (horizontal_distance(p.object().position(), walk_from_) < walk_done_metres) return;
    walked_ = true;
    set_active(walk_hint, false);
}

// Looking is asked for after walking, and only until the soldier is on to the player: then
// firing matters more.
void TutorialHints::follow_look_step(const PlayerController& p) {
    // Stays set once the fire hint has shown, so the look hint does not return even if that hint
    // closes.
    if (shows(fire_hint)) fire_hint_seen_ = true;
    const bool wanted = walked_ && !looked_ && !fire_hint_seen_;
    SceneObject* hint = look_hint.get();
    if (!hint) return;
    if (hint->active_self() != wanted) hint->set_active(wanted);
    if (!wanted || !hint->active_in_hierarchy()) return;
    if (!look_watched_) {
        look_watched_ = true;
        look_from_yaw_ = p.yaw();
        look_from_pitch_ = p.pitch();
        return;
    }
    // Yaw and pitch changes add up: 20 degrees sideways and 10 up reach the default 30.
    if (turn_between(look_from_yaw_, p.yaw()) + std::fabs(p.pitch() - look_from_pitch_) < look_done_degrees)
        return;
    looked_ = true;
    set_active(look_hint, false);
}

void TutorialHints::follow_fire_step(const PlayerController& p) {
    // Runs before the early returns because it also updates the remembered ammo; otherwise rounds
    // spent before the hint appeared could count as a shot.
    const bool shot = fired_since_last_frame(p);
    if (fired_ || !shows(fire_hint)) return;
    if (!shot) return;
    fired_ = true;
    set_active(fire_hint, false);
}

// A held fire button, or a round gone from the clip (automatic fire pulls no button).
bool TutorialHints::fired_since_last_frame(const PlayerController& p) {
    Weapon* weapon = p.current_weapon();
    const int ammo = weapon ? weapon->ammo_in_clip() : 0;
    // The weapon must be the same as last time: switching from a clip of 30 to one of 8 is no
    // shot, and a reload only raises the count.
    const bool round_gone = weapon && weapon == last_weapon_.get() && ammo < last_ammo_;
    last_weapon_ = Ref<Weapon>(weapon);
    last_ammo_ = ammo;
    return p.fire_held() || round_gone;
}

}  // namespace holdout
