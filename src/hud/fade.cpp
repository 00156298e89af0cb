/*
 * Looks up its object's own animator at start and cross-fades it on request.
 */
#include "hud/fade.h"

namespace holdout {

void fade::start() {
    anim = Ref<Animator>(object().get_component<Animator>());
}

void fade::fade_in() {
    if (Animator* a = anim.get()) a->cross_fade(anim_name);
}

}  // namespace holdout
