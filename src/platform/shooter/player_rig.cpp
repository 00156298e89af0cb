/*
 * Assembles the player from the root down: the body first, then the eye as its child, then the
 * controller and weapon manager, which both need the eye to exist.
 */
#include "platform/shooter/player_rig.h"

#include "platform/engine/audio_source.h"
#include "platform/engine/engine_tags.h"
#include "platform/engine/mesh.h"
#include "platform/engine/physics.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_object.h"
#include "platform/shooter/player_controller.h"
#include "platform/shooter/shooter_names.h"
#include "platform/shooter/weapon_models.h"

namespace holdout {

SceneObject& build_player(Scene& scene, const std::vector<WeaponStats>& weapons) {
    SceneObject& root = scene.create_object("Player");
    root.set_tag(std::string(tags::kPlayer));
    root.set_layer(layers::kPlayer);
    auto& body = root.add_component<CapsuleCollider>();
    body.radius = PlayerController::kRadius;
    body.height = PlayerController::kBodyHeight;
    // The root's origin is at the feet, so a 1.8 m body is centred 0.9 m up instead of sinking
    // halfway into the ground.
    body.center = {0.f, PlayerController::kBodyHeight * 0.5f, 0.f};

    SceneObject& eye = scene.create_object(std::string(names::kEye), &root);
    eye.set_tag(std::string(tags::kMainCamera));
    eye.set_local_position({0.f, PlayerController::kEyeHeight, 0.f});
    // Close enough that weapon models held just in front of the eye are not clipped.
    eye.add_component<Camera>().near_plane = 0.05f;

    auto& controller = root.add_component<PlayerController>();
    controller.camera = ObjectRef(&eye);
    auto& manager = root.add_component<WeaponManager>();
    // The models go under the eye, so they turn with the view.
    manager.weapons = build_weapon_models(scene, eye, weapons);
    root.add_component<AudioSource>();
    return root;
}

}  // namespace holdout
