#pragma once
// Arms another trigger volume when anything enters this object's own.

#include "platform/engine/physics.h"

namespace holdout {

class EdgeClimbTriggerActivate final : public Component, public TriggerListener {
  public:
    Ref<BoxCollider> triggerToActivate;

    void on_trigger_enter(Collider& other) override;
};

}  // namespace holdout
