#pragma once
// The air strike: a jet that the game places next to the player. It climbs and flies over the
// compound towards the soldiers, and drops a stick of guided bombs on the living ones, those in
// the player's half of the compound first. No bomb falls within a safe radius of the player,
// and the blasts hurt only enemies.

#include <array>
#include <vector>

#include "platform/engine/audio_backend.h"
#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/object_ref.h"
#include "platform/engine/scene.h"

namespace holdout {

class Collider;
class EnemyDamage;

class AirStrikeJet : public Component {
  public:
    static constexpr int kMaxBombs = 8;

    float approach_distance = 10.f;  // metres from the jet's start to the player when no one is tagged
    float speed = 40.f;              // metres per second
    float cruise_height = 25.f;      // metres above the ground where it starts
    float climb_rate = 30.f;         // metres per second upwards while below cruise height
    int min_bombs = 4, max_bombs = 6;
    float first_drop = 0.6f;         // seconds after the start: the jet is up by then
    float bomb_fall_seconds = 1.3f;  // release to ground contact
    float drop_interval = 0.12f;     // seconds between bombs
    float blast_radius = 8.f;
    float blast_damage = 300.f;  // at the centre, falling to 30 % at the edge
    float safe_radius = 15.f;    // metres around the player's feet where no bomb goes off
    float idle_bomb_gap = 6.f;   // metres between bombs that find no soldier, along the flight
    Vec3 compound_centre;        // the middle of the compound; soldiers on the player's side of it go first
    float lifetime = 8.f;        // seconds until the jet, far away by then, is removed

    void start() override;
    void update() override;
    void on_destroy() override;

    // Hurts every enemy within the blast radius, most near the centre; never the player.
    void detonate(Vec3 point);
    Vec3 heading() const { return heading_; }
    int bombs_planned() const { return bomb_count_; }
    int bombs_dropped() const { return dropped_; }
    int explosions() const { return static_cast<int>(blasts_.size()); }
    const std::vector<Vec3>& blast_points() const { return blasts_; }

  private:
    struct Bomb {
        ObjectRef object;
        ObjectRef target;  // the soldier it follows down; none for a bomb along the flight
        Vec3 from, to;
        float age = 0.f;
        bool falling = false;
    };
    struct Aim {
        ObjectRef soldier;
        int bombs = 0;
    };
    void fly(float dt);
    void drop_bomb();
    void move_bombs(float dt);
    void head_for_the_soldiers();
    void follow_target(Bomb& bomb);
    float ground_below(Vec3 p) const;
    Vec3 player_feet() const;
    // Living soldiers that a blast can reach, those in the player's half of the compound first,
    // nearest first.
    std::vector<ObjectRef> soldiers_by_priority() const;
    ObjectRef next_target();
    Vec3 outside_safe_radius(Vec3 point) const;

    Vec3 heading_{0, 0, 1};
    Vec3 start_point_;
    Vec3 fallback_centre_;  // the player's place when no player is tagged
    float cruise_y_ = 25.f;
    float age_ = 0.f;
    int bomb_count_ = 0;
    int dropped_ = 0;
    float next_drop_at_ = 0.f;
    std::array<Bomb, kMaxBombs> bombs_;
    std::vector<Aim> aims_;
    std::vector<Vec3> blasts_;
    std::vector<EnemyDamage*> struck_;
    std::vector<Collider*> nearby_;
    AudioClip explosion_clip_{"explosion", 0.f};
};

// The jet as a template: a low-poly aircraft (under 200 triangles) with its AirStrikeJet and
// an AudioSource, facing +z.
SceneObject& build_air_strike_jet(Scene& scene);
ObjectTemplate air_strike_jet_template();

}  // namespace holdout
