/*
 * Shows either the ring or the brackets each frame, as the aim reports; a missing aim counts as
 * off target.
 */
#include "hud/crosshair_cue.h"

namespace holdout {

void CrosshairCue::start() {
    show(false);
}

void CrosshairCue::late_update() {
    const MakeCrossHairRed* a = aim.get();
    show(a && a->on_target());
}

void CrosshairCue::show(bool on_target) {
    if (SceneObject* r = ring.get(); r && r->active_self() == on_target) r->set_active(!on_target);
    if (SceneObject* b = brackets.get(); b && b->active_self() != on_target) b->set_active(on_target);
}

}  // namespace holdout
