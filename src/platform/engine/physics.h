#pragma once
// Colliders on layers, ray casts with a range and a layer mask, rigid bodies with gravity and
// ground contact, and trigger volumes. Shapes are axis-aligned in their object's frame.

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/math.h"

namespace holdout {

class SceneObject;
class World;
class Rigidbody;

constexpr uint32_t kAllLayers = 0xffffffffu;
inline constexpr uint32_t layer_bit(int layer) {
    return 1u << layer;
}

class Collider : public Component {
  public:
    Vec3 center;              // local offset
    bool is_trigger = false;  // reports overlaps, stops nothing, never hit by ray casts

    // Distance along a unit direction to the first hit within max_distance, with its normal.
    // A ray that starts inside the shape hits it at distance 0.
    virtual bool raycast(Vec3 origin, Vec3 direction, float max_distance, float& distance,
                         Vec3& normal) const = 0;
    // World-space bounds.
    virtual void bounds(Vec3& min, Vec3& max) const = 0;
    // Boxes answer by their world bounds; spheres and capsules exactly.
    virtual bool overlaps_sphere(Vec3 centre, float radius) const;

    // The running rigid body on the same object, if any: such a collider moves with its body
    // and is not ground for other bodies.
    Rigidbody* attached_body() const { return body_; }

    void on_enable() override;
    void on_disable() override;

  private:
    friend class PhysicsRegistry;
    friend class Rigidbody;
    int slot_ = -1;        // index in the registry while running
    int layer_slot_ = -1;  // index in its layer's list
    int filed_layer_ = 0;  // the layer it is filed under
    Rigidbody* body_ = nullptr;
};

class BoxCollider final : public Collider {
  public:
    Vec3 size{1, 1, 1};
    bool raycast(Vec3 origin, Vec3 direction, float max_distance, float& distance,
                 Vec3& normal) const override;
    void bounds(Vec3& min, Vec3& max) const override;
};

class SphereCollider final : public Collider {
  public:
    float radius = 0.5f;
    bool raycast(Vec3 origin, Vec3 direction, float max_distance, float& distance,
                 Vec3& normal) const override;
    void bounds(Vec3& min, Vec3& max) const override;
    bool overlaps_sphere(Vec3 centre, float radius) const override;

  private:
    float world_radius() const;
};

// Upright (along the object's y axis).
class CapsuleCollider final : public Collider {
  public:
    float radius = 0.5f;
    float height = 2.f;  // end to end
    bool raycast(Vec3 origin, Vec3 direction, float max_distance, float& distance,
                 Vec3& normal) const override;
    void bounds(Vec3& min, Vec3& max) const override;
    bool overlaps_sphere(Vec3 centre, float radius) const override;
};

class Rigidbody final : public Component {
  public:
    Vec3 velocity;
    Vec3 angular_velocity;  // degrees per second about each world axis
    float mass = 1.f;
    float drag = 0.05f;
    bool use_gravity = true;
    bool is_kinematic = false;  // moved by its owner, never by the physics step
    bool freeze_rotation = false;
    bool grounded() const { return grounded_; }
    // A body at rest on the ground sleeps until something sets it moving again.
    bool sleeping() const { return sleeping_; }

    void add_force(Vec3 impulse) { velocity += impulse * (1.f / (mass > 0.f ? mass : 1.f)); }

    void on_enable() override;
    void on_disable() override;

  private:
    friend class Physics;
    friend class PhysicsRegistry;
    int slot_ = -1;
    bool grounded_ = false;
    bool sleeping_ = false;
    int resting_frames_ = 0;  // frames in a row on the ground and nearly still
};

struct RaycastHit {
    Vec3 point;
    Vec3 normal;
    float distance = 0.f;
    Collider* collider = nullptr;
    SceneObject* object = nullptr;
};

// Receives trigger overlaps of colliders on its own object, on the trigger's side and on the
// side of the collider that entered it.
class TriggerListener {
  public:
    virtual ~TriggerListener() = default;
    virtual void on_trigger_enter(Collider& other) { (void)other; }
    virtual void on_trigger_exit(Collider& other) { (void)other; }
};

// The colliders and rigid bodies running in one world, kept up to date by their enable and
// disable hooks so that queries never walk the scene tree. Colliders are also sorted by layer,
// so that a ray on a few layers skips the crowd on the others. A World service made on first
// use, shared by every Physics of that world.
class PhysicsRegistry {
  public:
    static constexpr int kLayers = 32;

    static PhysicsRegistry& of(World& world);
    static PhysicsRegistry* find(const World& world);

    const std::vector<Collider*>& colliders() const { return colliders_; }
    // The running colliders filed under `layer`: their object's layer when last sorted.
    const std::vector<Collider*>& on_layer(int layer) const { return by_layer_[static_cast<size_t>(layer)]; }
    const std::vector<Rigidbody*>& bodies() const { return bodies_; }

    void add(Collider& c);
    void remove(Collider& c);
    void add(Rigidbody& b);
    void remove(Rigidbody& b);
    // Files colliders whose object changed layer under the new one. The physics step does it
    // every frame; code that changes layers at run time calls it to be seen by queries at once.
    void refresh_layers();

  private:
    template <typename T>
    static void add_slot(std::vector<T*>& list, T& item, int T::*slot);
    template <typename T>
    static void remove_slot(std::vector<T*>& list, T& item, int T::*slot);

    std::vector<Collider*> colliders_;
    std::array<std::vector<Collider*>, kLayers> by_layer_;
    std::vector<Rigidbody*> bodies_;
};

class Physics {
  public:
    Vec3 gravity{0.f, -9.81f, 0.f};

    explicit Physics(World& world) : world_(world) {}
    // The nearest non-trigger collider hit by the ray on the masked layers.
    bool raycast(Vec3 origin, Vec3 direction, float max_distance, RaycastHit& hit,
                 uint32_t layer_mask = kAllLayers) const;
    std::vector<Collider*> overlap_sphere(Vec3 centre, float radius, uint32_t layer_mask = kAllLayers) const;
    // The same into a vector the caller keeps, so that a query each frame allocates nothing.
    void overlap_sphere(Vec3 centre, float radius, uint32_t layer_mask, std::vector<Collider*>& out) const;
    // Non-trigger colliders whose world bounds meet the box.
    void overlap_bounds(Vec3 min, Vec3 max, uint32_t layer_mask, std::vector<Collider*>& out) const;
    // Moves rigid bodies and reports trigger changes; run once per frame in scaled time.
    void step(float dt);

  private:
    PhysicsRegistry& registry() const;
    template <typename Visit>
    void for_each_filed(uint32_t layer_mask, Visit&& visit) const;
    void move_body(Rigidbody& body, float dt);
    static bool stays_asleep(Rigidbody& body);
    void update_triggers();

    struct Contact {
        std::weak_ptr<Component> trigger, other;
        bool touched = false;
    };

    World& world_;
    mutable PhysicsRegistry* registry_ = nullptr;
    std::vector<Collider*> scratch_;
    std::vector<Contact> contacts_;
};

}  // namespace holdout
