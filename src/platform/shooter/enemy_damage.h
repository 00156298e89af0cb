#pragma once
// An enemy's hit points and death: at 0 the soldier falls apart as a ragdoll of its body
// parts, reports once to the wave system, and its body is removed some seconds later.

#include "platform/engine/component.h"
#include "platform/engine/interface_ref.h"
#include "platform/engine/math.h"
#include "platform/shooter/shooter_hooks.h"

namespace holdout {

class EnemyDamage : public Component {
  public:
    float hit_points = 100.f;
    float body_removal_delay = 6.f;  // seconds from death to removal
    float ragdoll_push = 4.f;        // metres per second given to the parts along the hit

    void on_enable() override;  // finds the wave system on the object tagged "wavesystem"
    // `head` when the head collider was hit. Damage after death is ignored.
    void apply_damage(float amount, bool head, Vec3 hit_direction = {});
    bool is_dead() const { return dead_; }
    bool ragdoll_active() const { return ragdoll_active_; }
    bool killed_by_head_shot() const { return head_kill_; }
    // Rigid-body parts of this enemy: the object's own and its descendants'.
    int rigid_parts() const;

  private:
    void start_ragdoll(Vec3 push);
    void fall_as_dead_body();
    void remove_body();
    InterfaceRef<EnemyDeathListener> wave_system_;
    bool ragdoll_active_ = false;
    bool dead_ = false;
    bool reported_ = false;
    bool head_kill_ = false;
};

}  // namespace holdout
