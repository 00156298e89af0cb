#pragma once
// A soldier's reaction to a hit: every body part flashes towards a bright colour and the torso and
// head rock back from the shot, both easing out over a fraction of a second. EnemyDamage calls
// react() on each hit that leaves the soldier standing.

#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/object_ref.h"

namespace holdout {

class HitFlinch final : public Component {
  public:
    static constexpr float kSeconds = 0.18f;
    static constexpr float kLeanDegrees = 9.f;  // of the torso at the hit, away from the shot
    static constexpr Color kFlashColor{1.f, 0.92f, 0.85f, 1.f};
    static constexpr Vec3 kHips{0.f, 0.9f, 0.f};  // from the feet

    // Puts the soldier back as it was at once: before it falls as a ragdoll, for one.
    void stop();

    // `hit_direction` in world space, along the shot; zero rocks the soldier straight back.
    void react(Vec3 hit_direction);
    bool reacting() const { return remaining_ > 0.f; }
    // 1 at the hit, easing to 0 when the reaction ends.
    float strength() const { return remaining_ > 0.f ? remaining_ / kSeconds : 0.f; }

    void start() override;
    void update() override;
    void on_disable() override { stop(); }

  private:
    struct PartLook {
        ObjectRef part;
        Color color;
        Vec3 rest_position;
        Quat rest_rotation;
        bool leans;  // the upper body, which turns about the hips
    };
    void apply(float strength);

    std::vector<PartLook> parts_;
    float remaining_ = 0.f;
    float lean_sign_ = 1.f;  // +1 rocks back (about +x), -1 forward
};

}  // namespace holdout
