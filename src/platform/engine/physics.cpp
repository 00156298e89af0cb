#include "platform/engine/physics.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/engine/world.h"

namespace holdout {

namespace {

Vec3 scale_of(const SceneObject& o) {
    Vec3 s = o.local_scale();
    for (const SceneObject* p = o.parent(); p; p = p->parent()) {
        Vec3 ps = p->local_scale();
        s = {s.x * ps.x, s.y * ps.y, s.z * ps.z};
    }
    return s;
}

// Ray against an axis-aligned box in local space.
bool ray_box(Vec3 o, Vec3 d, Vec3 half, float max_distance, float& t_hit, Vec3& n_hit) {
    float t_min = 0.f, t_max = max_distance;
    Vec3 normal;
    const float origin[3] = {o.x, o.y, o.z}, dir[3] = {d.x, d.y, d.z}, h[3] = {half.x, half.y, half.z};
    for (int axis = 0; axis < 3; ++axis) {
        if (std::fabs(dir[axis]) < 1e-8f) {
            if (origin[axis] < -h[axis] || origin[axis] > h[axis]) return false;
            continue;
        }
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

bool ray_sphere(Vec3 o, Vec3 d, Vec3 c, float r, float max_distance, float& t_hit) {
    Vec3 m = o - c;
    float b = dot(m, d);
    float cc = dot(m, m) - r * r;
    if (cc > 0.f && b > 0.f) return false;
    float disc = b * b - cc;
    if (disc < 0.f) return false;
    float t = std::max(0.f, -b - std::sqrt(disc));
    if (t > max_distance) return false;
    t_hit = t;
    return true;
}

}  // namespace

bool Collider::overlaps_sphere(Vec3 c, float radius) const {
    Vec3 lo, hi;
    bounds(lo, hi);
    Vec3 nearest{std::clamp(c.x, lo.x, hi.x), std::clamp(c.y, lo.y, hi.y), std::clamp(c.z, lo.z, hi.z)};
    return (nearest - c).length_squared() <= radius * radius;
}

bool BoxCollider::raycast(Vec3 origin, Vec3 direction, float max_distance, float& distance, Vec3& normal) const {
    const SceneObject& o = object();
    Vec3 s = scale_of(o);
    Quat inv = o.rotation().inverse();
    Vec3 local_origin = inv * (origin - o.transform_point(center));
    Vec3 local_dir = inv * direction;
    Vec3 half{std::fabs(size.x * s.x) * 0.5f, std::fabs(size.y * s.y) * 0.5f, std::fabs(size.z * s.z) * 0.5f};
    Vec3 local_normal;
    if (!ray_box(local_origin, local_dir, half, max_distance, distance, local_normal)) return false;
    normal = o.rotation() * local_normal;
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
    Vec3 e{std::fabs(ax.x) + std::fabs(ay.x) + std::fabs(az.x), std::fabs(ax.y) + std::fabs(ay.y) + std::fabs(az.y),
           std::fabs(ax.z) + std::fabs(ay.z) + std::fabs(az.z)};
    min = c - e;
    max = c + e;
}

bool SphereCollider::raycast(Vec3 origin, Vec3 direction, float max_distance, float& distance, Vec3& normal) const {
    Vec3 s = scale_of(object());
    float r = radius * std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
    Vec3 c = object().transform_point(center);
    if (!ray_sphere(origin, direction, c, r, max_distance, distance)) return false;
    normal = (origin + direction * distance - c).normalized();
    return true;
}

void SphereCollider::bounds(Vec3& min, Vec3& max) const {
    Vec3 s = scale_of(object());
    float r = radius * std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
    Vec3 c = object().transform_point(center);
    min = c - Vec3{r, r, r};
    max = c + Vec3{r, r, r};
}

bool CapsuleCollider::raycast(Vec3 origin, Vec3 direction, float max_distance, float& distance, Vec3& normal) const {
    // Sampled as the nearer of its two end spheres and the box between them: close enough for
    // hit tests of soldiers and players, which is all capsules are used for.
    const SceneObject& o = object();
    Vec3 c = o.transform_point(center);
    Vec3 up = o.rotation().up();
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
    if (ray_box(inv * (origin - c), inv * direction, {radius * 0.85f, half_line, radius * 0.85f}, max_distance, t, n) &&
        t < best) {
        best = t;
        best_normal = o.rotation() * n;
    }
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

std::vector<Collider*> Physics::active_colliders(uint32_t layer_mask) const {
    std::vector<Collider*> found;
    for (Collider* c : world_.find_components<Collider>())
        if (c->enabled() && (layer_mask & layer_bit(c->object().layer()))) found.push_back(c);
    return found;
}

bool Physics::raycast(Vec3 origin, Vec3 direction, float max_distance, RaycastHit& hit, uint32_t layer_mask) const {
    Vec3 dir = direction.normalized();
    if (dir.length_squared() == 0.f) return false;
    bool any = false;
    float nearest = max_distance;
    for (Collider* c : active_colliders(layer_mask)) {
        if (c->is_trigger) continue;
        float t;
        Vec3 n;
        if (c->raycast(origin, dir, nearest, t, n) && t <= nearest) {
            nearest = t;
            hit = {origin + dir * t, n, t, c, &c->object()};
            any = true;
        }
    }
    return any;
}

std::vector<Collider*> Physics::overlap_sphere(Vec3 centre, float radius, uint32_t layer_mask) const {
    std::vector<Collider*> found;
    for (Collider* c : active_colliders(layer_mask))
        if (c->overlaps_sphere(centre, radius)) found.push_back(c);
    return found;
}

void Physics::step(float dt) {
    if (dt <= 0.f) return;
    std::vector<Rigidbody*> bodies = world_.find_components<Rigidbody>();
    if (bodies.empty()) return;
    std::vector<Collider*> solids;
    for (Collider* c : active_colliders(kAllLayers))
        if (!c->is_trigger && !c->object().get_component<Rigidbody>()) solids.push_back(c);
    for (Rigidbody* body : bodies) {
        if (body->is_kinematic || !body->enabled()) continue;
        SceneObject& o = body->object();
        if (body->use_gravity) body->velocity += gravity * dt;
        body->velocity = body->velocity * std::max(0.f, 1.f - body->drag * dt);
        Vec3 step = body->velocity * dt;
        Vec3 pos = o.position();
        // Ground contact: cast down from the body's centre over this step's fall.
        body->grounded_ = false;
        if (step.y <= 0.f) {
            float best = -step.y + 0.05f;
            bool ground = false;
            for (Collider* c : solids) {
                float t;
                Vec3 n;
                if (c->raycast(pos + Vec3{0, 0.05f, 0}, {0, -1, 0}, best + 0.05f, t, n)) {
                    best = t - 0.05f;
                    ground = true;
                }
            }
            if (ground) {
                step.y = -std::max(0.f, best);
                body->velocity.y = 0.f;
                body->velocity = body->velocity * 0.8f;  // friction on contact
                body->angular_velocity = body->angular_velocity * 0.8f;
                body->grounded_ = true;
            }
        }
        o.set_position(pos + step);
        if (!body->freeze_rotation) {
            Vec3 w = body->angular_velocity * dt;
            if (w.length_squared() > 0.f) o.set_rotation(Quat::euler(w.x, w.y, w.z) * o.rotation());
        }
    }
}

}  // namespace holdout
