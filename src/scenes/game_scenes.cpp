#include "scenes/game_scenes.h"

#include "ads/links.h"
#include "audio_language/play_fx.h"
#include "platform/engine/audio_source.h"
#include "progress/object_names.h"
#include "scenes/scene_audio.h"

namespace holdout {

void register_game_scenes(World& world, const GameConfig& config) {
    SceneManager& scenes = world.scenes();
    scenes.set_load_frames(config.loading.scene_load_frames);
    scenes.register_scene(kBootScene, [config](Scene& s) { build_boot_scene(s, config); });
    scenes.register_scene(kMainMenuScene, [config](Scene& s) { build_main_menu_scene(s, config); });
    scenes.register_scene(kLevelScene, [config](Scene& s) { build_level_scene(s, config); });
}

SceneObject& build_main_camera(Scene& scene) {
    SceneObject& camera = scene.create_object("Main Camera");
    camera.set_tag(std::string(tags::kMainCamera));
    add_interface_sounds(camera);
    return camera;
}

void add_interface_sounds(SceneObject& camera) {
    camera.add_component<AudioSource>();
    camera.add_component<play_fx>();
    follow_sound_settings(camera);
}

}  // namespace holdout

namespace holdout {

void add_links(SceneObject& object, const LinksConfig& config) {
    links& pages = object.add_component<links>();
    pages.android_app_link = config.store_page_prefix + config.app_package;
    pages.android_more_games = config.more_games;
    pages.privacy_page = config.privacy;
    pages.plate_form = config.target_store;
    pages.amazon_app_link = config.amazon_app_link;
    pages.amazon_more_games = config.amazon_more_games;
    pages.ios_app_link_prefix = config.ios_app_link_prefix;
    pages.ios_rate_app = config.ios_rate_app;
    pages.ios_more_app = config.ios_more_app;
    pages.developer_page = config.developer_page;
}

}  // namespace holdout
