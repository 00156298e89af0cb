#pragma once
// The air strike: a jet that the game places behind the player, facing him; it climbs, flies
// over the player's position and drops a stick of bombs around it that hurt only enemies.

#include <array>
#include <vector>

#include "platform/engine/audio_backend.h"
#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/scene.h"

namespace holdout {

class Collider;
class EnemyDamage;

class AirStrikeJet : public Component {
  public:
    static constexpr int kMaxBombs = 8;

    float approach_distance = 10.f;  // metres from the jet's start to the point over the player
    float speed = 40.f;              // metres per second
    float cruise_height = 25.f;      // metres above the ground at the target
    float climb_rate = 30.f;         // metres per second upwards while below cruise height
    int min_bombs = 4, max_bombs = 6;
    float bomb_spread = 15.f;        // metres from the target at most
    float bomb_fall_seconds = 1.3f;  // release to ground contact
    float drop_interval = 0.12f;     // seconds between bombs
    float blast_radius = 8.f;
    float blast_damage = 300.f;  // at the centre, falling to 30 % at the edge
    float lifetime = 8.f;        // seconds until the jet, far away by then, is removed

    void start() override;
    void update() override;
    void on_destroy() override;

    // Hurts every enemy within the blast radius, most near the centre; never the player.
    void detonate(Vec3 point);
    Vec3 target() const { return target_; }
    int bombs_planned() const { return bomb_count_; }
    int bombs_dropped() const { return dropped_; }
    int explosions() const { return explosions_; }

  private:
    struct Bomb {
        ObjectRef object;
        Vec3 from, to;
        float age = 0.f;
        bool falling = false;
    };
    void fly(float dt);
    void drop_bomb();
    void move_bombs(float dt);
    float ground_below(Vec3 p) const;

    Vec3 target_;
    Vec3 heading_{0, 0, 1};
    float cruise_y_ = 25.f;
    float age_ = 0.f;
    int bomb_count_ = 0;
    int dropped_ = 0;
    int explosions_ = 0;
    float next_drop_at_ = 0.f;
    std::array<Bomb, kMaxBombs> bombs_;
    std::vector<EnemyDamage*> struck_;
    std::vector<Collider*> nearby_;
    AudioClip explosion_clip_{"explosion", 0.f};
};

// The jet as a template: a low-poly aircraft (under 200 triangles) with its AirStrikeJet and
// an AudioSource, facing +z.
SceneObject& build_air_strike_jet(Scene& scene);
ObjectTemplate air_strike_jet_template();

}  // namespace holdout
