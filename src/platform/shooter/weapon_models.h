#pragma once
// First-person weapon models: a few boxes and cylinders per weapon, held low and to the right
// of the view, each model carrying its Weapon component.

#include <vector>

#include "platform/engine/object_ref.h"
#include "platform/shooter/weapon.h"

namespace holdout {

class Scene;
class SceneObject;

// One model under `eye` (the camera object) named after the weapon's id, with its Weapon,
// a child "muzzle_flash" (inactive, with nothing to draw) at the muzzle of firearms, and the
// model inactive until drawn.
Weapon& build_weapon_model(Scene& scene, SceneObject& eye, const WeaponStats& stats);
// Every weapon of the player's order, in that order.
std::vector<Ref<Weapon>> build_weapon_models(Scene& scene, SceneObject& eye,
                                             const std::vector<WeaponStats>& weapons);

}  // namespace holdout
