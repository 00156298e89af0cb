/*
 * Each enabling starts a routine that fades to the named clip, waits out its length and
 * deactivates the object.
 */
#include "hud/on_enable_anim.h"

namespace holdout {

void on_enable_anim::awake() {
    anim = Ref<Animator>(object().get_component<Animator>());
}

void on_enable_anim::on_enable() {
    start_routine(play_then_hide());
}

Routine on_enable_anim::play_then_hide() {
    // Without an animator the wait is 0 seconds and the object still hides.
    float length = 0.f;
    if (Animator* a = anim.get()) {
        a->cross_fade(anim_name);
        length = a->clip_length();
    }
    co_await wait_seconds(length);
    object().set_active(false);
}

}  // namespace holdout
