/*
 * Finds the animator beside it once, then polls a shared flag each frame to switch that animator
 * back on.
 */
#include "menus/check.h"

#include "ads/custom_interstitial.h"
#include "platform/engine/scene_object.h"

namespace holdout {

void check::start() {
    anim = Ref<Animator>(object().get_component<Animator>());
}

void check::update() {
    Animator* a = anim.get();
    if (!Custom_Interstitial::custom_ins_started && a && !a->enabled()) a->set_enabled(true);
}

}  // namespace holdout
