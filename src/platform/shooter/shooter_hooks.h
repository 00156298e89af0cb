#pragma once
// What the shooter framework calls in the game: the wave system hears of enemy deaths, the
// mission logic of the player's death. The game's components implement these.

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

// Physics layers of the level.
namespace layers {
inline constexpr int kDefault = 0;
inline constexpr int kGround = 1;
inline constexpr int kObstacle = 2;  // walls, buildings, crates: block sight, movement and bullets
inline constexpr int kEnemy = 3;     // enemy body parts
inline constexpr int kPlayer = 4;
inline constexpr int kRagdoll = 5;   // parts of dead soldiers: hit by nothing
}  // namespace layers

}  // namespace holdout
