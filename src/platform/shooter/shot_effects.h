#pragma once
// Muzzle flashes, tracers, impact dust, sparks and explosions for every gun of a level, from small
// pools of objects made on first use in the active scene, so that shooting creates no objects and
// allocates nothing. A World service.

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
    static constexpr float kMuzzleFlashSeconds = 0.05f;
    static constexpr float kTracerSeconds = 0.06f;
    static constexpr float kImpactSeconds = 0.25f;
    static constexpr float kSparkSeconds = 0.12f;
    static constexpr float kExplosionSeconds = 0.6f;
    static constexpr float kSmokeSeconds = 1.0f;

    // The world's pools, made when first asked for.
    static ShotEffects& of(World& world);
    explicit ShotEffects(World& world) : world_(world) {}

    // A thin bright line from the muzzle to where the shot ended.
    void tracer(Vec3 from, Vec3 to, Color color = Color{1.f, 0.88f, 0.45f, 0.9f});
    // A tracer of a shot at the viewer, ending `kIncomingClearance` short of `eye`: drawn on to
    // the eye, the line would widen into a band across the whole view.
    void incoming_tracer(Vec3 from, Vec3 to, Vec3 eye, Color color);
    static constexpr float kIncomingClearance = 3.f;  // metres
    // Where the line from `from` to `to` first comes within `clearance` of `eye`: `to` if it never
    // does, `from` if it starts that close.
    static Vec3 end_short_of(Vec3 from, Vec3 to, Vec3 eye, float clearance);
    // A bright star at a muzzle, its long spikes along `forward`; `size` 1 suits a rifle.
    void muzzle_flash(Vec3 muzzle, Vec3 forward, float size = 1.f);
    // What a shot struck: sand only raises dust, walls and crates also throw sparks, a body neither.
    enum class Surface { kSand, kHard, kBody };
    // A puff of small dust quads where a shot hit, rising off the surface along `normal`.
    void impact(Vec3 point, Vec3 normal = {0, 1, 0}, Surface surface = Surface::kSand);
    // An expanding orange fireball of about `radius` metres with smoke that fades after it.
    void explosion(Vec3 point, float radius);

    // Effects showing now (tests and the debug overlay).
    int playing_count() const;
    // Objects in all pools together: the most the effects can ever add to a scene.
    static size_t pooled_object_limit();

  private:
    enum Kind { kTracer, kImpact, kFireball, kSmoke, kMuzzle, kSparks, kKinds };
    struct Pool {
        std::vector<ObjectRef> objects;
        size_t next = 0;
    };
    SceneObject* take(Kind kind);
    SceneObject* make(Kind kind);
    void sparks(Vec3 point, Vec3 normal);
    float next_roll_degrees();

    World& world_;
    std::array<Pool, kKinds> pools_;
    int roll_step_ = 0;
};

}  // namespace holdout
