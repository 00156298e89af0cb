#pragma once
// Colliders on layers, ray casts with a range and a layer mask, rigid bodies with gravity and
// ground contact, and trigger volumes. Shapes are axis-aligned in their object's frame.

#include <cstdint>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/math.h"

namespace holdout {

class SceneObject;
class World;

constexpr uint32_t kAllLayers = 0xffffffffu;
inline constexpr uint32_t layer_bit(int layer) { return 1u << layer; }

class Collider : public Component {
public:
    Vec3 center;              // local offset
    bool is_trigger = false;  // reports overlaps, stops nothing, never hit by ray casts

    // Distance along a unit direction to the first hit within max_distance, with its normal.
    virtual bool raycast(Vec3 origin, Vec3 direction, float max_distance, float& distance, Vec3& normal) const = 0;
    // World-space bounds.
    virtual void bounds(Vec3& min, Vec3& max) const = 0;
    bool overlaps_sphere(Vec3 centre, float radius) const;
};

class BoxCollider final : public Collider {
public:
    Vec3 size{1, 1, 1};
    bool raycast(Vec3 origin, Vec3 direction, float max_distance, float& distance, Vec3& normal) const override;
    void bounds(Vec3& min, Vec3& max) const override;
};

class SphereCollider final : public Collider {
public:
    float radius = 0.5f;
    bool raycast(Vec3 origin, Vec3 direction, float max_distance, float& distance, Vec3& normal) const override;
    void bounds(Vec3& min, Vec3& max) const override;
};

// Upright (along the object's y axis).
class CapsuleCollider final : public Collider {
public:
    float radius = 0.5f;
    float height = 2.f;  // end to end
    bool raycast(Vec3 origin, Vec3 direction, float max_distance, float& distance, Vec3& normal) const override;
    void bounds(Vec3& min, Vec3& max) const override;
};

class Rigidbody final : public Component {
public:
    Vec3 velocity;
    Vec3 angular_velocity;  // degrees per second about each axis
    float mass = 1.f;
    float drag = 0.05f;
    bool use_gravity = true;
    bool is_kinematic = false;
    bool freeze_rotation = false;
    bool grounded() const { return grounded_; }

    void add_force(Vec3 impulse) { velocity += impulse * (1.f / (mass > 0.f ? mass : 1.f)); }

private:
    friend class Physics;
    bool grounded_ = false;
};

struct RaycastHit {
    Vec3 point;
    Vec3 normal;
    float distance = 0.f;
    Collider* collider = nullptr;
    SceneObject* object = nullptr;
};

// Receives trigger overlaps of colliders on its own object.
class TriggerListener {
public:
    virtual ~TriggerListener() = default;
    virtual void on_trigger_enter(Collider& other) { (void)other; }
    virtual void on_trigger_exit(Collider& other) { (void)other; }
};

class Physics {
public:
    Vec3 gravity{0.f, -9.81f, 0.f};

    explicit Physics(World& world) : world_(world) {}
    // The nearest non-trigger collider hit by the ray on the masked layers.
    bool raycast(Vec3 origin, Vec3 direction, float max_distance, RaycastHit& hit,
                 uint32_t layer_mask = kAllLayers) const;
    std::vector<Collider*> overlap_sphere(Vec3 centre, float radius, uint32_t layer_mask = kAllLayers) const;
    // Moves rigid bodies and reports trigger changes; run once per frame in scaled time.
    void step(float dt);

private:
    std::vector<Collider*> active_colliders(uint32_t layer_mask) const;
    World& world_;
};

}  // namespace holdout
