#include "platform/shooter/shot_effects.h"

#include "platform/engine/mesh.h"
#include "platform/engine/world.h"
#include "platform/shooter/transient_effect.h"

namespace holdout {

namespace {

constexpr std::array<size_t, 4> kPoolSizes = {24, 12, 6, 6};
constexpr std::array<const char*, 4> kNames = {"tracer", "impact_puff", "fireball", "smoke"};

const std::shared_ptr<const Mesh>& mesh_for(int kind) {
    static const std::array<std::shared_ptr<const Mesh>, 4> meshes = {
        Mesh::box({0.025f, 0.025f, 1.f}),  // stretched along z to the shot's length
        Mesh::sphere(0.5f, 3, 6),
        Mesh::sphere(1.f, 4, 8),
        Mesh::sphere(1.f, 4, 8),
    };
    return meshes[kind];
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

void ShotEffects::impact(Vec3 point) {
    SceneObject* o = take(kImpact);
    if (!o) return;
    o->set_position(point);
    o->set_rotation({});
    o->get_component<TransientEffect>()->play(kImpactSeconds, Color{0.78f, 0.72f, 0.6f, 0.85f},
                                              {0.3f, 0.3f, 0.3f}, {1.f, 1.f, 1.f}, true);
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

int ShotEffects::playing_count() const {
    int n = 0;
    for (const Pool& pool : pools_)
        for (const ObjectRef& ref : pool.objects)
            if (SceneObject* o = ref.get())
                if (auto* effect = o->get_component<TransientEffect>(); effect && effect->playing()) ++n;
    return n;
}

}  // namespace holdout
