#include "hud/popup_scaling.h"

#include "audio_language/game_manager1.h"
#include "hud/curve_animation.h"
#include "platform/engine/world.h"

namespace holdout {

void popup_scaling::awake() {
    sound_timed_ = is_sound_depended;
    if (!sound_player) sound_player = Ref<AudioSource>(object().get_component<AudioSource>());
}

// Done already when the object is first shown, so that it never stands at full size for a
// frame before shrinking to the start of its growth.
void popup_scaling::on_enable() {
    const bool again = !first_time;
    set_up();
    if (again && is_sound_depended && QuickSlideOnEnable && sound_effects_on()) {
        play_hit();
        sound_time = hit_sound.length;
    }
}

void popup_scaling::start() {
    set_up();
    if (first_time && is_sound_depended && QuickSlideOnEnable && sound_effects_on())
        sound_time = hit_sound.length;
    first_time = false;
}

// Every showing is timed by the sound again: the last one cleared the flag at its mark.
void popup_scaling::set_up() {
    set_all_active(next_obj, false);
    once = false;
    is_sound_depended = sound_timed_;
    if (!QuickSlideOnEnable) return;
    const float s = initial_scale_factor;
    object().set_local_scale({s, s, s});
    incrementStep = 0.f;
}

bool popup_scaling::sound_effects_on() const {
    return !GameManager1::isSoundMute;
}

void popup_scaling::play_hit() const {
    if (hit_sound.name.empty()) return;
    if (AudioSource* player = sound_player.get()) player->play_one_shot(hit_sound, 1.f);
}

// With sound effects off there is no clip to keep time with (and a length of 0 would never let
// the step grow or make it jump): the pop-up then runs at its speed.
bool popup_scaling::timed_by_sound() const {
    return is_sound_depended && sound_effects_on() && sound_time > 0.f;
}

void popup_scaling::strike_at_sound_mark() {
    if (sound_effects_on()) play_hit();
    if (sound_end_effect) {
        const Vec3 at = object().position();
        world().instantiate(sound_end_effect, {at.x, at.y, instantiate_z_pos});
    }
    is_sound_depended = false;
}

void popup_scaling::update() {
    if (!once && step_reached(incrementStep, 1.f)) {
        once = true;
        set_all_active(next_obj, true);
    }
    if (is_sound_depended && !once && step_reached(incrementStep, kSoundMark)) strike_at_sound_mark();
    if (step_reached(incrementStep, 1.f)) return;
    const GameClock& clock = world().clock();
    const float growth = timed_by_sound() ? clock.delta_time() / sound_time : speed * clock.delta_time();
    advance_curve(curve, incrementStep, growth, clock.time_scale(), {0.1f, 0.03f, true},
                  [this](float c) { blend(c); });
}

void popup_scaling::blend(float fraction) {
    const float now = object().local_scale().x;
    const float s = now + (final_scale_factor - now) * fraction;
    object().set_local_scale({s, s, s});
}

}  // namespace holdout
