#pragma once
// The enemy soldier as a template: a segmented low-poly body whose parts become a ragdoll,
// with its mind (EnemyAI), its hit points (EnemyDamage) and a voice (AudioSource).

#include "platform/engine/scene.h"
#include "platform/shooter/enemy_ai.h"

namespace holdout {

class SceneObject;

// Root at the feet, facing +z, tagged "Flesh", on the Enemy layer. Parts, each with a dynamic
// MeshRenderer, a collider on the Enemy layer and a kinematic Rigidbody: "torso", "head"
// (sphere), "helmet", "arm_l", "arm_r", "leg_l", "leg_r", "rifle" (with "muzzle_flash").
SceneObject& build_soldier(Scene& scene, const EnemyTemplate& tmpl);
// The uniform as the soldier wears it: darkened, hue kept, where it would melt into the sand.
constexpr float kMaxUniformLuminance = 0.3f;
Color readable_uniform(Color uniform);
// The same as an object template for World::instantiate and the wave system.
ObjectTemplate soldier_template(EnemyTemplate tmpl);

}  // namespace holdout
