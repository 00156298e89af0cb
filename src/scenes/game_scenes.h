#pragma once
// The game's scenes, registered by name: the boot scene, "main_menu" and the level "1".

#include "platform/engine/world.h"
#include "scenes/game_config.h"

namespace holdout {

inline constexpr const char* kBootScene = "boot";
inline constexpr const char* kMainMenuScene = "main_menu";
inline constexpr const char* kLevelScene = "1";

void register_game_scenes(World& world, const GameConfig& config);

void build_boot_scene(Scene& scene, const GameConfig& config);
void build_main_menu_scene(Scene& scene, const GameConfig& config);
void build_level_scene(Scene& scene, const GameConfig& config);

// The object every scene's buttons send their interface sounds to.
SceneObject& build_main_camera(Scene& scene);
// The interface sounds, on a camera made elsewhere (the level's player eye).
void add_interface_sounds(SceneObject& camera);
// The controller's focus ring over the menus: built with the boot scene, kept for the whole run.
void build_pad_focus(Scene& scene);
// The pages the scene opens, published when the object is created.
void add_links(SceneObject& object, const LinksConfig& config);

}  // namespace holdout
