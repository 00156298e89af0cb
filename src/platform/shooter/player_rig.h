#pragma once
// The player as the level scene sets it up: the body on the Player layer with its controller,
// weapon manager and voice, and the eye holding the main camera and the weapon models.

#include <vector>

#include "platform/shooter/weapon.h"

namespace holdout {

class Scene;
class SceneObject;

// Root "Player" (tag "Player", layer Player, a capsule collider) at the feet, with
// PlayerController, WeaponManager (the models of `weapons`, in order) and AudioSource; child
// "eye" at 1.6 m tagged "MainCamera" with a Camera. Owned flags are the scene's to set.
SceneObject& build_player(Scene& scene, const std::vector<WeaponStats>& weapons);

}  // namespace holdout
