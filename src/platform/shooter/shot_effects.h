#pragma once
// Tracers, impact puffs and explosions for every gun of a level, from small pools of objects
// made on first use in the active scene, so that shooting creates no objects. A World service.

#include <array>
#include <memory>
#include <vector>

#include "platform/engine/math.h"
#include "platform/engine/object_ref.h"

namespace holdout {

class World;
class SceneObject;
struct Mesh;

class ShotEffects {
  public:
    static constexpr float kTracerSeconds = 0.06f;
    static constexpr float kImpactSeconds = 0.25f;
    static constexpr float kExplosionSeconds = 0.6f;
    static constexpr float kSmokeSeconds = 1.0f;

    // The world's pools, made when first asked for.
    static ShotEffects& of(World& world);
    explicit ShotEffects(World& world) : world_(world) {}

    // A thin bright line from the muzzle to where the shot ended.
    void tracer(Vec3 from, Vec3 to, Color color = Color{1.f, 0.88f, 0.45f, 0.9f});
    // A puff of dust where a shot hit something.
    void impact(Vec3 point);
    // An expanding orange fireball of about `radius` metres with smoke that fades after it.
    void explosion(Vec3 point, float radius);

    // Effects showing now (tests and the debug overlay).
    int playing_count() const;

  private:
    enum Kind { kTracer, kImpact, kFireball, kSmoke, kKinds };
    struct Pool {
        std::vector<ObjectRef> objects;
        size_t next = 0;
    };
    SceneObject* take(Kind kind);
    SceneObject* make(Kind kind);

    World& world_;
    std::array<Pool, kKinds> pools_;
};

}  // namespace holdout
