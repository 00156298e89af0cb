#pragma once
// What the shooter framework calls in the game: the wave system hears of enemy deaths, the
// mission logic of the player's death, the HUD of the player's hits and of the shots that hit
// him. The game's components implement these.

#include "platform/engine/math.h"

namespace holdout {

// On the object tagged "wavesystem".
class EnemyDeathListener {
  public:
    virtual ~EnemyDeathListener() = default;
    virtual void EnemyDiedNew() = 0;
};

// The mission logic the player controller is given by the scene.
class PlayerDeathListener {
  public:
    virtual ~PlayerDeathListener() = default;
    virtual void CallGameFail() = 0;
};

// What one of the player's shots (or knife cuts) did to a living enemy.
struct HitReport {
    bool head = false;    // the head was struck
    bool killed = false;  // this hit took the enemy's last hit points
};

// Told of every hit the player lands; the scene hands these to the player controller.
class HitListener {
  public:
    virtual ~HitListener() = default;
    virtual void hit_landed(const HitReport& hit) = 0;
};

// Told of every shot that costs the player hit points, with where it was fired from.
class DamageListener {
  public:
    virtual ~DamageListener() = default;
    virtual void player_damaged_from(Vec3 source, float amount) = 0;  // source: world position
};

// Physics layers of the level.
namespace layers {
inline constexpr int kDefault = 0;
inline constexpr int kGround = 1;
inline constexpr int kObstacle = 2;  // walls, buildings, crates: block sight, movement and bullets
inline constexpr int kEnemy = 3;     // enemy body parts
inline constexpr int kPlayer = 4;
inline constexpr int kRagdoll = 5;  // parts of dead soldiers: hit by nothing
}  // namespace layers

}  // namespace holdout
