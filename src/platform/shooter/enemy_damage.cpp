/*
 * Subtracts hits from an enemy's hit points and carries out its death. A hit it survives goes to
 * HitFlinch; a fatal one first stops the flinch, then picks an ending by counting rigid bodies:
 * several parts scatter as a ragdoll and are reported, otherwise the body topples unreported. Both
 * endings disable EnemyAI and move the whole subtree to the ragdoll layer, and a delayed call then
 * destroys the object.
 */
#include "platform/shooter/enemy_damage.h"

#include <functional>

#include "platform/engine/physics.h"
#include "platform/engine/world.h"
#include "platform/shooter/enemy_ai.h"
#include "platform/shooter/hit_flinch.h"
#include "platform/shooter/shooter_names.h"

namespace holdout {

namespace {

// The object itself is visited before its descendants, so a body on the root is counted and pushed
// just like a limb's.
void for_each_body(SceneObject& o, const std::function<void(SceneObject&, Rigidbody&)>& visit) {
    if (auto* body = o.get_component<Rigidbody>()) visit(o, *body);
    for (size_t i = 0; i < o.children().size(); ++i) for_each_body(*o.children()[i], visit);
}

void set_layer_below(SceneObject& o, int layer) {
    o.set_layer(layer);
    for (size_t i = 0; i < o.children().size(); ++i) set_layer_below(*o.children()[i], layer);
}

}  // namespace

void EnemyDamage::on_enable() {
    SceneObject* holder = world().find_with_tag(tags::kWaveSystem).get();
    wave_system_ = holder ? holder->get_component<EnemyDeathListener>() : nullptr;
}

int EnemyDamage::rigid_parts() const {
    int n = 0;
    for_each_body(object(), [&](SceneObject&, Rigidbody&) { ++n; });
    return n;
}

void EnemyDamage::apply_damage(float amount, bool head, Vec3 hit_direction) {
    // Once dead_ is set nothing below runs again, which gives each enemy one ending and one
    // removal timer.
    if (dead_ || amount <= 0.f) return;
    hit_points -= amount;
    auto* flinch = object().get_component<HitFlinch>();
    if (hit_points > 0.f) {
        if (flinch) flinch->react(hit_direction);
        return;
    }
    if (flinch) flinch->stop();  // the body falls from its own pose, in its own colours
    dead_ = true;
    head_kill_ = head;
    // The root's own body counts too, so a soldier with a single Rigidbody takes the toppling
    // branch.
    if (!ragdoll_active_ && rigid_parts() > 1) {
        start_ragdoll(hit_direction);
        // The wave system counts ragdoll deaths only; each enemy reports once.
        if (!reported_) {
            reported_ = true;
            if (EnemyDeathListener* listener = wave_system_.get()) listener->EnemyDiedNew();
        }
    } else {
        fall_as_dead_body();
    }
    invoke(&EnemyDamage::remove_body, body_removal_delay);
}

void EnemyDamage::start_ragdoll(Vec3 push) {
    ragdoll_active_ = true;
    if (auto* ai = object().get_component<EnemyAI>()) ai->set_enabled(false);
    Vec3 along = push.normalized();
    Random& random = world().random();
    for_each_body(object(), [&](SceneObject&, Rigidbody& body) {
        body.is_kinematic = false;
        body.use_gravity = true;
        float kick = ragdoll_push * random.range(0.6f, 1.2f);
        // With ragdoll_push at 4, a part gets 2.4 to 4.8 m/s along the hit, plus a random scatter
        // that lifts it by at least 0.5 m/s.
        body.velocity = along * kick +
                        Vec3{random.range(-0.6f, 0.6f), random.range(0.5f, 1.8f), random.range(-0.6f, 0.6f)};
        body.angular_velocity = {random.range(-240.f, 240.f), random.range(-90.f, 90.f),
                                 random.range(-240.f, 240.f)};
    });
    // Bullets pass through the dead; the parts' colliders stay for their ground contact.
    set_layer_below(object(), layers::kRagdoll);
    PhysicsRegistry::of(world()).refresh_layers();
}

void EnemyDamage::fall_as_dead_body() {
    // Without parts to scatter, the body simply topples where it stood.
    if (auto* ai = object().get_component<EnemyAI>()) ai->set_enabled(false);
    // Multiplying on the right turns about the soldier's own x axis; -90 degrees brings its facing
    // from forward to up, so it ends on its back whichever way it looked.
    Quat tipped = object().rotation() * Quat::axis_angle({1, 0, 0}, -90.f);
    object().set_rotation(tipped);
    object().set_position(object().position() + Vec3{0.f, 0.15f, 0.f});
    set_layer_below(object(), layers::kRagdoll);
    PhysicsRegistry::of(world()).refresh_layers();
}

void EnemyDamage::remove_body() {
    object().destroy();
}

}  // namespace holdout
