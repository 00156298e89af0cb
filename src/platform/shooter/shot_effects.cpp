#include "platform/shooter/shot_effects.h"

#include <cmath>
#include <iterator>

#include "platform/engine/mesh.h"
#include "platform/engine/world.h"
#include "platform/shooter/transient_effect.h"

namespace holdout {

namespace {

constexpr std::array<size_t, 6> kPoolSizes = {24, 12, 6, 6, 8, 8};
constexpr std::array<const char*, 6> kNames = {"tracer", "impact_puff", "fireball",
                                               "smoke",  "muzzle_star", "sparks"};

// Flat shapes are drawn from both sides and unlit, so their normals only have to exist.
void add_flat_quad(Mesh& m, Vec3 centre, Vec3 half_u, Vec3 half_v) {
    m.add_quad(centre - half_u - half_v, centre + half_u - half_v, centre + half_u + half_v,
               centre - half_u + half_v);
}

void add_spike(Mesh& m, Vec3 base, Vec3 tip, Vec3 half_width) {
    Vec3 middle = lerp(base, tip, 0.3f);
    m.add_quad(base, middle - half_width, tip, middle + half_width);
}

// Two crossed diamonds along +z and a four-pointed star facing forward: seen from the side or
// from the front, a muzzle flash reads as a burst. Six quads.
std::shared_ptr<const Mesh> muzzle_star() {
    auto m = std::make_shared<Mesh>();
    const float length = 0.32f, width = 0.07f;
    add_spike(*m, {0, 0, -0.03f}, {0, 0, length}, {width, 0, 0});
    add_spike(*m, {0, 0, -0.03f}, {0, 0, length}, {0, width, 0});
    const float reach = 0.13f, thin = 0.03f;
    for (Vec3 arm : {Vec3{reach, reach * 0.3f, 0}, Vec3{-reach * 0.3f, reach, 0},
                     Vec3{-reach, -reach * 0.3f, 0}, Vec3{reach * 0.3f, -reach, 0}})
        add_spike(*m, {0, 0, 0.02f}, Vec3{arm.x, arm.y, 0.02f}, Vec3{-arm.y, arm.x, 0} * (thin / reach));
    return m;
}

// Small quads at fixed spots and slants around the hit, rising along +z (the surface normal).
// Four quads: a shotgun's pellets raise a handful of these at once.
std::shared_ptr<const Mesh> dust_puff() {
    auto m = std::make_shared<Mesh>();
    const Vec3 spots[] = {
        {0.05f, 0.02f, 0.10f}, {-0.08f, 0.05f, 0.16f}, {0.02f, -0.09f, 0.22f}, {-0.03f, 0.07f, 0.30f}};
    const float half = 0.05f;
    for (size_t i = 0; i < std::size(spots); ++i) {
        float a = 0.8f * static_cast<float>(i);
        Vec3 u{std::cos(a) * half, std::sin(a) * half, 0.f};
        Vec3 v{-std::sin(a) * half * 0.7f, std::cos(a) * half * 0.7f, half * 0.7f};
        add_flat_quad(*m, spots[i], u, v);
    }
    return m;
}

// Thin streaks thrown out of the surface (+z) at different slants. Four quads.
std::shared_ptr<const Mesh> spark_streaks() {
    auto m = std::make_shared<Mesh>();
    const Vec3 tips[] = {
        {0.18f, 0.05f, 0.22f}, {-0.12f, 0.14f, 0.26f}, {-0.06f, -0.2f, 0.16f}, {0.1f, -0.08f, 0.32f}};
    for (Vec3 tip : tips) {
        Vec3 side = cross(tip, {0, 0, 1});
        side = (side.length() > 1e-4f ? side.normalized() : Vec3{1, 0, 0}) * 0.006f;
        add_spike(*m, {0, 0, 0}, tip, side);
    }
    return m;
}

const std::shared_ptr<const Mesh>& mesh_for(int kind) {
    static const std::array<std::shared_ptr<const Mesh>, 6> meshes = {
        Mesh::box({0.025f, 0.025f, 1.f}),  // stretched along z to the shot's length
        dust_puff(),
        Mesh::sphere(1.f, 4, 8),
        Mesh::sphere(1.f, 4, 8),
        muzzle_star(),
        spark_streaks(),
    };
    return meshes[kind];
}

// A turn that takes +z to `direction`, whatever way it points.
Quat facing(Vec3 direction) {
    return direction.length() > 1e-4f ? Quat::look_rotation(direction) : Quat{};
}

}  // namespace

ShotEffects& ShotEffects::of(World& world) {
    if (ShotEffects* found = world.service<ShotEffects>()) return *found;
    auto made = std::make_shared<ShotEffects>(world);
    ShotEffects& ref = *made;
    world.set_service(std::move(made));
    return ref;
}

SceneObject* ShotEffects::make(Kind kind) {
    Scene* scene = world_.scenes().active_scene();
    if (!scene) scene = &world_.scenes().persistent_scene();
    SceneObject& o = scene->create_object(kNames[kind]);
    auto& renderer = o.add_component<MeshRenderer>();
    renderer.mesh = mesh_for(kind);
    renderer.unlit = kind != kSmoke;
    renderer.dynamic = true;
    o.add_component<TransientEffect>();
    o.set_active(false);
    return &o;
}

SceneObject* ShotEffects::take(Kind kind) {
    Pool& pool = pools_[kind];
    if (pool.objects.size() < kPoolSizes[kind]) {
        SceneObject* made = make(kind);
        pool.objects.emplace_back(made);
        return made;
    }
    // The oldest effect gives way when all are showing.
    for (size_t tries = 0; tries < pool.objects.size(); ++tries) {
        ObjectRef& slot = pool.objects[pool.next];
        pool.next = (pool.next + 1) % pool.objects.size();
        if (SceneObject* o = slot.get()) return o;
        // Gone with the scene it lived in: make it again in the current one.
        SceneObject* made = make(kind);
        slot = ObjectRef(made);
        return made;
    }
    return nullptr;
}

void ShotEffects::tracer(Vec3 from, Vec3 to, Color color) {
    Vec3 d = to - from;
    float length = d.length();
    if (length < 0.05f) return;
    SceneObject* o = take(kTracer);
    if (!o) return;
    o->set_position(from + d * 0.5f);
    o->set_rotation(Quat::look_rotation(d));
    Vec3 scale{1.f, 1.f, length};
    o->get_component<TransientEffect>()->play(kTracerSeconds, color, scale, scale, false);
}

void ShotEffects::incoming_tracer(Vec3 from, Vec3 to, Vec3 eye, Color color) {
    tracer(from, end_short_of(from, to, eye, kIncomingClearance), color);
}

Vec3 ShotEffects::end_short_of(Vec3 from, Vec3 to, Vec3 eye, float clearance) {
    Vec3 along = to - from;
    float length = along.length();
    Vec3 off = from - eye;
    float outside = dot(off, off) - clearance * clearance;
    if (outside <= 0.f) return from;
    if (length < 1e-6f) return to;
    Vec3 direction = along * (1.f / length);
    // The nearer root of |off + t * direction| = clearance, if the line meets that sphere.
    float b = dot(off, direction);
    float discriminant = b * b - outside;
    if (discriminant < 0.f) return to;
    float t = -b - std::sqrt(discriminant);
    return t >= 0.f && t < length ? from + direction * t : to;
}

void ShotEffects::muzzle_flash(Vec3 muzzle, Vec3 forward, float size) {
    SceneObject* o = take(kMuzzle);
    if (!o) return;
    o->set_position(muzzle);
    // Each flash turned about the barrel from the last, so that a burst flickers instead of
    // repeating; a counter, not the world's random numbers, so that seeded runs stay the same.
    Quat roll = Quat::euler(0.f, 0.f, next_roll_degrees());
    o->set_rotation(facing(forward) * roll);
    Vec3 from{size, size, size}, to = from * 1.3f;
    o->get_component<TransientEffect>()->play(kMuzzleFlashSeconds, Color{1.f, 0.93f, 0.62f, 1.f}, from, to,
                                              true);
}

void ShotEffects::impact(Vec3 point, Vec3 normal, Surface surface) {
    if (surface == Surface::kBody) return;
    if (SceneObject* o = take(kImpact)) {
        o->set_position(point);
        o->set_rotation(facing(normal));
        o->get_component<TransientEffect>()->play(kImpactSeconds, Color{0.80f, 0.72f, 0.56f, 0.9f},
                                                  {0.5f, 0.5f, 0.4f}, {1.4f, 1.4f, 1.6f}, true);
    }
    if (surface == Surface::kHard) sparks(point, normal);
}

void ShotEffects::sparks(Vec3 point, Vec3 normal) {
    SceneObject* o = take(kSparks);
    if (!o) return;
    // Just off the surface, so the streaks are not buried in the wall they came from.
    o->set_position(point + normal * 0.02f);
    Quat roll = Quat::euler(0.f, 0.f, next_roll_degrees());
    o->set_rotation(facing(normal) * roll);
    o->get_component<TransientEffect>()->play(kSparkSeconds, Color{1.f, 0.9f, 0.55f, 1.f}, {0.6f, 0.6f, 0.6f},
                                              {1.3f, 1.3f, 1.3f}, true);
}

void ShotEffects::explosion(Vec3 point, float radius) {
    if (SceneObject* fire = take(kFireball)) {
        fire->set_position(point);
        float r = radius * 0.5f;
        fire->get_component<TransientEffect>()->play(kExplosionSeconds, Color{1.f, 0.55f, 0.12f, 0.95f},
                                                     {r * 0.2f, r * 0.2f, r * 0.2f}, {r, r, r}, true);
    }
    if (SceneObject* smoke = take(kSmoke)) {
        smoke->set_position(point + Vec3{0.f, radius * 0.15f, 0.f});
        float r = radius * 0.6f;
        smoke->get_component<TransientEffect>()->play(kSmokeSeconds, Color{0.32f, 0.31f, 0.3f, 0.7f},
                                                      {r * 0.3f, r * 0.3f, r * 0.3f}, {r, r * 0.8f, r}, true);
    }
}

float ShotEffects::next_roll_degrees() {
    roll_step_ = (roll_step_ + 1) % 8;
    return 137.5f * static_cast<float>(roll_step_);  // the golden angle spreads any run of turns
}

size_t ShotEffects::pooled_object_limit() {
    size_t total = 0;
    for (size_t n : kPoolSizes) total += n;
    return total;
}

int ShotEffects::playing_count() const {
    int n = 0;
    for (const Pool& pool : pools_)
        for (const ObjectRef& ref : pool.objects)
            if (SceneObject* o = ref.get())
                if (auto* effect = o->get_component<TransientEffect>(); effect && effect->playing()) ++n;
    return n;
}

}  // namespace holdout
