/*
 * Enables the linked collider on entry; an unset link does nothing.
 */
#include "level/edge_climb_trigger_activate.h"

namespace holdout {

void EdgeClimbTriggerActivate::on_trigger_enter(Collider&) {
    if (BoxCollider* trigger = triggerToActivate.get()) trigger->set_enabled(true);
}

}  // namespace holdout
