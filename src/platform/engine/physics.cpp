/*
 * Steps a simple physics world: it moves rigid bodies against fixed solids, answers ray and
 * overlap queries, and reports when colliders enter or leave triggers. Colliders and bodies file
 * themselves in the world's registry when enabled and leave it when disabled; the registry also
 * sorts colliders by layer, so a query walks just the layers in its mask. A step first refiles
 * colliders whose layer changed, then moves the bodies that are awake, then compares trigger pairs
 * with the contacts remembered from earlier steps. Bodies are stopped by solids that have no body
 * of their own, not by each other.
 */
#include "platform/engine/physics.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/engine/world.h"

namespace holdout {

namespace {

constexpr float kSkin = 0.05f;        // start of ground probes above a body's bottom, metres
constexpr float kSleepSpeed = 0.08f;  // metres per second below which a grounded body rests
constexpr float kSleepSpin = 6.f;     // degrees per second, likewise
// Counted in steps, not seconds: at 50 steps a second a body must lie still for 0.4 seconds.
constexpr int kFramesToSleep = 20;

// Multiplies the local scales up the parent chain, axis by axis: 2 under a parent of 0.5 gives 1.
// Rotations between the levels play no part.
Vec3 scale_of(const SceneObject& o) {
    Vec3 s = o.local_scale();
    for (const SceneObject* p = o.parent(); p; p = p->parent()) {
        Vec3 ps = p->local_scale();
        s = {s.x * ps.x, s.y * ps.y, s.z * ps.z};
    }
    return s;
}

// Absolute values, so a mirrored object with a negative scale still yields a positive size.
float max_abs(Vec3 v) {
    return std::max({std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)});
}

// Ray against an axis-aligned box in local space.
bool ray_box(Vec3 o, Vec3 d, Vec3 half, float max_distance, float& t_hit, Vec3& n_hit) {
    // The ray is inside the box between the latest entry and the earliest exit over the three
    // axes. Starting at 0 rejects boxes behind the origin, and a ray that begins inside hits at
    // distance 0 with the normal left as it was initialised.
    float t_min = 0.f, t_max = max_distance;
    Vec3 normal;
    const float origin[3] = {o.x, o.y, o.z}, dir[3] = {d.x, d.y, d.z}, h[3] = {half.x, half.y, half.z};
    for (int axis = 0; axis < 3; ++axis) {
        // A ray parallel to this pair of faces never crosses them: it either lies between them all
        // along or misses. This also keeps the division below away from zero.
        if (std::fabs(dir[axis]) < 1e-8f) {
            if (origin[axis] < -h[axis] || origin[axis] > h[axis]) return false;
            continue;
        }
        // With half 1, a ray from -5 along +1 gives t0 = 4 and t1 = 6, entering by the negative
        // face. From 5 along -1 it gives 6 and 4; the swap restores the order and turns the normal
        // to +1, so it faces the ray either way.
        float inv = 1.f / dir[axis];
        float t0 = (-h[axis] - origin[axis]) * inv, t1 = (h[axis] - origin[axis]) * inv;
        float sign = -1.f;
        if (t0 > t1) {
            std::swap(t0, t1);
            sign = 1.f;
        }
        if (t0 > t_min) {
            t_min = t0;
            normal = {};
            (axis == 0 ? normal.x : axis == 1 ? normal.y : normal.z) = sign;
        }
        t_max = std::min(t_max, t1);
        if (t_min > t_max) return false;
    }
    t_hit = t_min;
    n_hit = normal;
    return true;
}

// Needs `d` at unit length, as the quadratic is solved without its leading factor. A sphere of
// radius 2 centred 10 ahead gives b = -10, cc = 96, disc = 4 and a hit at 10 - 2 = 8. An origin
// inside the sphere hits at 0.
bool ray_sphere(Vec3 o, Vec3 d, Vec3 c, float r, float max_distance, float& t_hit) {
    Vec3 m = o - c;
    float b = dot(m, d);
    float cc = dot(m, m) - r * r;
    // Origin outside the sphere and heading away from its centre.
    if (cc > 0.f && b > 0.f) return false;
    float disc = b * b - cc;
    if (disc < 0.f) return false;
    float t = std::max(0.f, -b - std::sqrt(disc));
    if (t > max_distance) return false;
    t_hit = t;
    return true;
}

// Touching faces count here, unlike in boxes_overlap.
bool boxes_meet(Vec3 a_min, Vec3 a_max, Vec3 b_min, Vec3 b_max) {
    return a_min.x <= b_max.x && a_max.x >= b_min.x && a_min.y <= b_max.y && a_max.y >= b_min.y &&
           a_min.z <= b_max.z && a_max.z >= b_min.z;
}

// Touching faces do not count: a volume standing on the ground is not inside it.
bool boxes_overlap(Vec3 a_min, Vec3 a_max, Vec3 b_min, Vec3 b_max) {
    return a_min.x < b_max.x && a_max.x > b_min.x && a_min.y < b_max.y && a_max.y > b_min.y &&
           a_min.z < b_max.z && a_max.z > b_min.z;
}

// Reads the object's layer as it is now, not the one the collider was filed under.
bool queryable(const Collider& c, uint32_t layer_mask) {
    return !c.is_trigger && (layer_mask & layer_bit(c.object().layer())) && !c.object().is_pending_destroy();
}

// Tells the trigger listeners of `object` that `other` entered or left.
void notify(SceneObject& object, Collider& other, bool enter) {
    // The size and the element are read afresh on each turn, because a listener may change the
    // object's components while the loop runs.
    for (size_t i = 0; i < object.components().size(); ++i) {
        auto c = object.components()[i];
        if (c->is_destroyed() || !c->is_running()) continue;
        if (auto* listener = dynamic_cast<TriggerListener*>(c.get())) {
            if (enter) {
                listener->on_trigger_enter(other);
            } else {
                listener->on_trigger_exit(other);
            }
        }
    }
}

}  // namespace

// --- Registry --------------------------------------------------------------------------------

PhysicsRegistry& PhysicsRegistry::of(World& world) {
    // Made on first use. The reference is taken before the move, which leaves `made` empty.
    if (PhysicsRegistry* found = world.service<PhysicsRegistry>()) return *found;
    auto made = std::make_shared<PhysicsRegistry>();
    PhysicsRegistry& ref = *made;
    world.set_service(std::move(made));
    return ref;
}

// Makes nothing: the result is null when the world has no registry yet.
PhysicsRegistry* PhysicsRegistry::find(const World& world) {
    return world.service<PhysicsRegistry>();
}

// Each item stores its own index in the list, and a negative index means it is not there, so
// adding twice does nothing. The member pointer lets one routine serve the full collider list, the
// layer lists and the bodies.
template <typename T>
void PhysicsRegistry::add_slot(std::vector<T*>& list, T& item, int T::*slot) {
    if (item.*slot >= 0) return;
    item.*slot = static_cast<int>(list.size());
    list.push_back(&item);
}

// Removes in constant time by moving the last item into the gap, so order is not kept: taking A
// out of [A, B, C] leaves [C, B] with C's slot at 0. An item whose slot does not lead back to
// itself is left alone.
template <typename T>
void PhysicsRegistry::remove_slot(std::vector<T*>& list, T& item, int T::*slot) {
    int i = item.*slot;
    if (i < 0 || i >= static_cast<int>(list.size()) || list[i] != &item) return;
    T* moved = list.back();
    list[i] = moved;
    moved->*slot = i;
    list.pop_back();
    // Must come last: when the item is itself the last one, `moved` is the same object and its
    // slot has just been set to i.
    item.*slot = -1;
}

void PhysicsRegistry::add(Collider& c) {
    // Without this check a second add would overwrite filed_layer_ while the collider still sits
    // in the list of the old layer.
    if (c.slot_ >= 0) return;
    add_slot(colliders_, c, &Collider::slot_);
    c.filed_layer_ = std::clamp(c.object().layer(), 0, kLayers - 1);
    add_slot(by_layer_[static_cast<size_t>(c.filed_layer_)], c, &Collider::layer_slot_);
}

// Looks in the list of filed_layer_, since the object's layer may have changed after filing.
void PhysicsRegistry::remove(Collider& c) {
    if (c.slot_ < 0) return;
    remove_slot(colliders_, c, &Collider::slot_);
    remove_slot(by_layer_[static_cast<size_t>(c.filed_layer_)], c, &Collider::layer_slot_);
}

// Moves colliders whose object changed layer into the right list. The loop walks colliders_ and
// alters just the layer lists, so it stays valid. The clamp matches the one in add; a different
// range would refile the same collider on every step.
void PhysicsRegistry::refresh_layers() {
    for (Collider* c : colliders_) {
        int layer = std::clamp(c->object().layer(), 0, kLayers - 1);
        if (layer == c->filed_layer_) continue;
        remove_slot(by_layer_[static_cast<size_t>(c->filed_layer_)], *c, &Collider::layer_slot_);
        c->filed_layer_ = layer;
        add_slot(by_layer_[static_cast<size_t>(layer)], *c, &Collider::layer_slot_);
    }
}

void PhysicsRegistry::add(Rigidbody& b) {
    add_slot(bodies_, b, &Rigidbody::slot_);
}
void PhysicsRegistry::remove(Rigidbody& b) {
    remove_slot(bodies_, b, &Rigidbody::slot_);
}

// Collider and body each look for the other when enabled, so the link is made whichever comes
// first.
void Collider::on_enable() {
    PhysicsRegistry::of(world()).add(*this);
    body_ = nullptr;
    for (Rigidbody* body : object().get_components<Rigidbody>())
        if (body->is_running()) body_ = body;
}

void Collider::on_disable() {
    // Uses find, not of, so that switching off never creates a registry.
    if (PhysicsRegistry* registry = PhysicsRegistry::find(world())) registry->remove(*this);
    body_ = nullptr;
}

void Rigidbody::on_enable() {
    PhysicsRegistry::of(world()).add(*this);
    for (Collider* c : object().get_components<Collider>())
        if (c->is_running()) c->body_ = this;
}

// Releases just the colliders linked to this body; a link to another body on the same object
// stays.
void Rigidbody::on_disable() {
    if (PhysicsRegistry* registry = PhysicsRegistry::find(world())) registry->remove(*this);
    for (Collider* c : object().get_components<Collider>())
        if (c->body_ == this) c->body_ = nullptr;
    // No step updates a body outside the registry, so the flag would otherwise keep its last
    // value.
    grounded_ = false;
}

// --- Shapes ----------------------------------------------------------------------------------

bool Collider::overlaps_sphere(Vec3 c, float radius) const {
    Vec3 lo, hi;
    bounds(lo, hi);
    Vec3 nearest{std::clamp(c.x, lo.x, hi.x), std::clamp(c.y, lo.y, hi.y), std::clamp(c.z, lo.z, hi.z)};
    return (nearest - c).length_squared() <= radius * radius;
}

// Turns the ray into the box's frame. Scale goes into the half extents rather than the ray, so the
// distance found is already in world units; just the normal has to be turned back.
bool BoxCollider::raycast(Vec3 origin, Vec3 direction, float max_distance, float& distance,
                          Vec3& normal) const {
    const SceneObject& o = object();
    Vec3 s = scale_of(o);
    Quat rotation = o.rotation();
    Quat inv = rotation.inverse();
    Vec3 local_origin = inv * (origin - o.transform_point(center));
    Vec3 local_dir = inv * direction;
    Vec3 half{std::fabs(size.x * s.x) * 0.5f, std::fabs(size.y * s.y) * 0.5f, std::fabs(size.z * s.z) * 0.5f};
    Vec3 local_normal;
    if (!ray_box(local_origin, local_dir, half, max_distance, distance, local_normal)) return false;
    normal = rotation * local_normal;
    return true;
}

void BoxCollider::bounds(Vec3& min, Vec3& max) const {
    const SceneObject& o = object();
    Vec3 s = scale_of(o);
    Vec3 half{std::fabs(size.x * s.x) * 0.5f, std::fabs(size.y * s.y) * 0.5f, std::fabs(size.z * s.z) * 0.5f};
    Quat r = o.rotation();
    Vec3 c = o.transform_point(center);
    // Extent of the rotated box along each world axis.
    Vec3 ax = r * Vec3{half.x, 0, 0}, ay = r * Vec3{0, half.y, 0}, az = r * Vec3{0, 0, half.z};
    // A box of half extents 1 turned 45 degrees about y reaches 0.707 + 0.707 = 1.414 along x and
    // z, and still 1 along y.
    Vec3 e{std::fabs(ax.x) + std::fabs(ay.x) + std::fabs(az.x),
           std::fabs(ax.y) + std::fabs(ay.y) + std::fabs(az.y),
           std::fabs(ax.z) + std::fabs(ay.z) + std::fabs(az.z)};
    min = c - e;
    max = c + e;
}

// A sphere stays round under uneven scale by taking the largest axis: radius 0.5 at scale (1, 3,
// 2) becomes 1.5.
float SphereCollider::world_radius() const {
    return radius * max_abs(scale_of(object()));
}

bool SphereCollider::raycast(Vec3 origin, Vec3 direction, float max_distance, float& distance,
                             Vec3& normal) const {
    float r = world_radius();
    Vec3 c = object().transform_point(center);
    if (!ray_sphere(origin, direction, c, r, max_distance, distance)) return false;
    normal = (origin + direction * distance - c).normalized();
    return true;
}

void SphereCollider::bounds(Vec3& min, Vec3& max) const {
    float r = world_radius();
    Vec3 c = object().transform_point(center);
    min = c - Vec3{r, r, r};
    max = c + Vec3{r, r, r};
}

bool SphereCollider::overlaps_sphere(Vec3 c, float r) const {
    // Compared as squares, which saves the root; spheres that just touch count as overlapping.
    float reach = world_radius() + r;
    return (object().transform_point(center) - c).length_squared() <= reach * reach;
}

bool CapsuleCollider::raycast(Vec3 origin, Vec3 direction, float max_distance, float& distance,
                              Vec3& normal) const {
    // Sampled as the nearer of its two end spheres and the box between them: close enough for
    // hit tests of soldiers and players, which is all capsules are used for.
    const SceneObject& o = object();
    Vec3 c = o.transform_point(center);
    Vec3 up = o.rotation().up();
    // Distance from the centre to each end sphere's centre: height 1.8 and radius 0.4 give 0.5. A
    // height under twice the radius gives 0, and both ends fall together into one sphere.
    float half_line = std::max(0.f, height * 0.5f - radius);
    float best = std::numeric_limits<float>::max();
    Vec3 best_normal;
    for (float end : {-half_line, half_line}) {
        float t;
        Vec3 sc = c + up * end;
        if (ray_sphere(origin, direction, sc, radius, max_distance, t) && t < best) {
            best = t;
            best_normal = (origin + direction * t - sc).normalized();
        }
    }
    Quat inv = o.rotation().inverse();
    float t;
    Vec3 n;
    if (ray_box(inv * (origin - c), inv * direction, {radius * 0.85f, half_line, radius * 0.85f},
                max_distance, t, n) &&
        t < best) {
        best = t;
        best_normal = o.rotation() * n;
    }
    // With no hit, `best` still holds the largest float and fails here, so the outputs are written
    // for a real hit alone.
    if (best > max_distance) return false;
    distance = best;
    normal = best_normal;
    return true;
}

void CapsuleCollider::bounds(Vec3& min, Vec3& max) const {
    Vec3 c = object().transform_point(center);
    Vec3 e{radius, height * 0.5f, radius};
    min = c - e;
    max = c + e;
}

bool CapsuleCollider::overlaps_sphere(Vec3 p, float r) const {
    const SceneObject& o = object();
    Vec3 c = o.transform_point(center);
    Vec3 up = o.rotation().up();
    float half_line = std::max(0.f, height * 0.5f - radius);
    // Nearest point of the centre line to `p`: with half_line 0.5, a point 2 above the centre is
    // held to 0.5 and so measured from the upper end, 1.5 away.
    float along = std::clamp(dot(p - c, up), -half_line, half_line);
    float reach = radius + r;
    return (c + up * along - p).length_squared() <= reach * reach;
}

// --- Queries ---------------------------------------------------------------------------------

PhysicsRegistry& Physics::registry() const {
    // Looked up once and kept, so the world's registry must stay the same one for as long as this
    // object is used.
    if (!registry_) registry_ = &PhysicsRegistry::of(world_);
    return *registry_;
}

template <typename Visit>
void Physics::for_each_filed(uint32_t layer_mask, Visit&& visit) const {
    PhysicsRegistry& reg = registry();
    for (int layer = 0; layer < PhysicsRegistry::kLayers; ++layer) {
        if (!(layer_mask & layer_bit(layer))) continue;
        const std::vector<Collider*>& filed = reg.on_layer(layer);
        // Filed by an older layer: the live one decides, so a collider moved off the mask is
        // never hit even before it is filed again.
        for (size_t i = 0; i < filed.size(); ++i)
            if (queryable(*filed[i], layer_mask)) visit(filed[i]);
    }
}

bool Physics::raycast(Vec3 origin, Vec3 direction, float max_distance, RaycastHit& hit,
                      uint32_t layer_mask) const {
    // Unit length makes max_distance and the reported distance world units, and ray_sphere depends
    // on it.
    Vec3 dir = direction.normalized();
    if (dir.length_squared() == 0.f || max_distance < 0.f) return false;
    bool any = false;
    float nearest = max_distance;
    for_each_filed(layer_mask, [&](Collider* c) {
        float t;
        Vec3 n;
        // Each hit shortens the ray for the colliders after it: after a hit at 8, the next must
        // lie within 8. On an equal distance the later collider wins. `hit` is untouched when
        // nothing is struck.
        if (c->raycast(origin, dir, nearest, t, n) && t <= nearest) {
            nearest = t;
            hit = {origin + dir * t, n, t, c, &c->object()};
            any = true;
        }
    });
    return any;
}

std::vector<Collider*> Physics::overlap_sphere(Vec3 centre, float radius, uint32_t layer_mask) const {
    std::vector<Collider*> found;
    overlap_sphere(centre, radius, layer_mask, found);
    return found;
}

void Physics::overlap_sphere(Vec3 centre, float radius, uint32_t layer_mask,
                             std::vector<Collider*>& out) const {
    // Earlier contents are dropped, so a caller can reuse one vector between calls.
    out.clear();
    for_each_filed(layer_mask, [&](Collider* c) {
        if (c->overlaps_sphere(centre, radius)) out.push_back(c);
    });
}

void Physics::overlap_bounds(Vec3 min, Vec3 max, uint32_t layer_mask, std::vector<Collider*>& out) const {
    out.clear();
    for_each_filed(layer_mask, [&](Collider* c) {
        Vec3 lo, hi;
        c->bounds(lo, hi);
        if (boxes_meet(min, max, lo, hi)) out.push_back(c);
    });
}

// --- Simulation ------------------------------------------------------------------------------

void Physics::step(float dt) {
    // A step of no time does nothing at all: trigger contacts neither begin nor end.
    if (dt <= 0.f) return;
    PhysicsRegistry& reg = registry();
    reg.refresh_layers();
    // Solids: what bodies rest on and bump into. Gathered only when something moves.
    bool any_moving = std::any_of(reg.bodies().begin(), reg.bodies().end(),
                                  [](const Rigidbody* b) { return !b->is_kinematic; });
    if (any_moving) {
        // move_body reads this list, so it must be filled before the first body moves. Colliders
        // attached to a body are left out, which also keeps a body from hitting itself.
        scratch_.clear();
        for (Collider* c : reg.colliders())
            if (!c->is_trigger && !c->attached_body() && !c->object().is_pending_destroy())
                scratch_.push_back(c);
        // Index loop: a body's hooks cannot run here, but keep to the registry's own size.
        for (size_t i = 0; i < reg.bodies().size(); ++i) {
            Rigidbody* body = reg.bodies()[i];
            if (!body->is_kinematic && !stays_asleep(*body)) move_body(*body, dt);
        }
    }
    // Runs even when no body moved, since objects can also be moved without physics.
    update_triggers();
}

void Physics::move_body(Rigidbody& body, float dt) {
    SceneObject& o = body.object();
    if (body.use_gravity) body.velocity += gravity * dt;
    // Held at 0 so that strong drag stops the body instead of reversing it: drag 2 over 0.02
    // seconds keeps 0.96 of the speed.
    body.velocity = body.velocity * std::max(0.f, 1.f - body.drag * dt);
    Vec3 step = body.velocity * dt;
    Vec3 pos = o.position();

    // The body's own shape: how far its bottom and sides reach from its position.
    float below = 0.f, side = 0.f;
    for (Collider* c : o.get_components<Collider>()) {
        if (c->attached_body() != &body) continue;
        Vec3 lo, hi;
        c->bounds(lo, hi);
        below = std::max(below, pos.y - lo.y);
        side = std::max({side, (hi.x - lo.x) * 0.5f, (hi.z - lo.z) * 0.5f});
    }

    // Sideways: stop at the first solid in the way.
    Vec3 flat{step.x, 0.f, step.z};
    float flat_length = flat.length();
    if (flat_length > 1e-6f) {
        Vec3 dir = flat / flat_length;
        // The ray starts at the body's position, so it must reach past the body's side. With side
        // 0.5, a step of 0.2 and a wall 0.6 away, the ray is 0.7 long and the body may move 0.1.
        float nearest = flat_length + side;
        bool blocked = false;
        for (Collider* c : scratch_) {
            float t;
            Vec3 n;
            // A distance of 0 means the position is already inside that solid; skipping it lets
            // the body move out.
            if (c->raycast(pos, dir, nearest, t, n) && t > 0.f) {
                nearest = t;
                blocked = true;
            }
        }
        if (blocked) {
            float allowed = std::max(0.f, nearest - side);
            step.x = dir.x * allowed;
            step.z = dir.z * allowed;
            // Bounces back with a fifth of the sideways speed.
            body.velocity.x *= -0.2f;
            body.velocity.z *= -0.2f;
        }
    }

    // Ground contact: a probe down from just above the body's bottom over this step's fall.
    body.grounded_ = false;
    if (step.y <= 0.f) {
        Vec3 probe = pos + Vec3{step.x, kSkin - below, step.z};
        // Covers the skin above the bottom, the whole fall and one more skin below it: a fall of
        // 0.1 gives 0.2.
        float reach = -step.y + 2.f * kSkin;
        float surface = -std::numeric_limits<float>::max();
        for (Collider* c : scratch_) {
            float t;
            Vec3 n;
            if (c->raycast(probe, {0, -1, 0}, reach, t, n)) surface = std::max(surface, probe.y - t);
        }
        float bottom_after = pos.y + step.y - below;
        // With the position at 0.52, below 0.5, a fall of 0.1 and ground at 0, the bottom would
        // end at -0.08, so the step is cut to -0.02 and the body rests at 0.5. If no solid was
        // found, `surface` is hugely negative and the body keeps falling.
        if (bottom_after <= surface + 1e-4f) {
            step.y = surface + below - pos.y;
            body.velocity.y = 0.f;
            body.velocity = body.velocity * 0.8f;  // friction on contact
            body.angular_velocity = body.angular_velocity * 0.8f;
            body.grounded_ = true;
        }
    }
    o.set_position(pos + step);
    if (!body.freeze_rotation) {
        Vec3 w = body.angular_velocity * dt;
        if (w.length_squared() > 0.f) o.set_rotation(Quat::euler(w.x, w.y, w.z) * o.rotation());
    }
    bool still = body.velocity.length_squared() < kSleepSpeed * kSleepSpeed &&
                 body.angular_velocity.length_squared() < kSleepSpin * kSleepSpin;
    // Frames must follow one another: a single one in the air or above the limits starts the count
    // again.
    body.resting_frames_ = body.grounded_ && still ? body.resting_frames_ + 1 : 0;
    if (body.resting_frames_ >= kFramesToSleep) {
        body.sleeping_ = true;
        // Exact zeros matter: stays_asleep takes anything else as a push and wakes the body.
        body.velocity = {};
        body.angular_velocity = {};
    }
}

bool Physics::stays_asleep(Rigidbody& body) {
    if (!body.sleeping_) return false;
    // Someone pushed it (a blast, a new velocity): it wakes and moves this frame.
    if (body.velocity.length_squared() > 0.f || body.angular_velocity.length_squared() > 0.f) {
        body.sleeping_ = false;
        // The body needs a full new run of quiet frames before it can sleep again.
        body.resting_frames_ = 0;
        return false;
    }
    return true;
}

// Each known contact is unmarked, pairs that overlap now are marked or added, and those left
// unmarked at the end are dropped with an exit call.
void Physics::update_triggers() {
    PhysicsRegistry& reg = registry();
    for (Contact& contact : contacts_) contact.touched = false;
    bool any_trigger = false;
    for (size_t i = 0; i < reg.colliders().size(); ++i) {
        Collider* trigger = reg.colliders()[i];
        if (!trigger->is_trigger) continue;
        any_trigger = true;
        Vec3 t_lo, t_hi;
        trigger->bounds(t_lo, t_hi);
        for (size_t j = 0; j < reg.colliders().size(); ++j) {
            Collider* other = reg.colliders()[j];
            if (other == trigger || other->is_trigger || &other->object() == &trigger->object()) continue;
            Vec3 lo, hi;
            other->bounds(lo, hi);
            if (!boxes_overlap(t_lo, t_hi, lo, hi)) continue;
            // These locks also keep both colliders alive while the listeners run.
            auto t_ptr = trigger->weak_from_this().lock(), o_ptr = other->weak_from_this().lock();
            auto known = std::find_if(contacts_.begin(), contacts_.end(), [&](const Contact& c) {
                return c.trigger.lock() == t_ptr && c.other.lock() == o_ptr;
            });
            if (known != contacts_.end()) {
                known->touched = true;
                continue;
            }
            // Recorded before the listeners are told, so the pair already counts as known whatever
            // they do.
            contacts_.push_back({t_ptr, o_ptr, true});
            // Listeners may enable or disable colliders: the registry changes under us, so
            // stop this pass and pick up the rest next step.
            size_t before = reg.colliders().size();
            notify(trigger->object(), *other, true);
            notify(other->object(), *trigger, true);
            if (reg.colliders().size() != before) return;
        }
    }
    // Remembered contacts still need their exit calls after the last trigger has gone.
    if (!any_trigger && contacts_.empty()) return;
    // Pairs no longer touching, or whose colliders stopped running, end.
    for (size_t i = 0; i < contacts_.size();) {
        // A copy, because the entry is erased before the listeners hear of it.
        Contact contact = contacts_[i];
        auto t = std::static_pointer_cast<Collider>(contact.trigger.lock());
        auto o = std::static_pointer_cast<Collider>(contact.other.lock());
        // A trigger that has been turned into a solid ends its contacts too.
        bool alive = t && o && t->is_running() && o->is_running() && t->is_trigger;
        if (contact.touched && alive) {
            ++i;
            continue;
        }
        // `i` stays put, as the next contact slides into this place.
        contacts_.erase(contacts_.begin() + static_cast<long>(i));
        // A disabled collider still gets its exit reported; a destroyed one is dropped silently.
        if (t && o && !t->is_destroyed() && !o->is_destroyed()) {
            notify(t->object(), *o, false);
            notify(o->object(), *t, false);
        }
    }
}

}  // namespace holdout
