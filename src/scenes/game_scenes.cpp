/*
 * Registers the builders that fill the boot, menu and level scenes, and supplies pieces those
 * builders can share: a tagged camera with interface sounds, the controller's focus ring and the
 * page links. Registration only stores the builders under their scene names. The focus ring is the
 * one piece that outlives its scene, so its builder first looks for an existing one.
 */
#include "scenes/game_scenes.h"

#include "ads/links.h"
#include "audio_language/play_fx.h"
#include "platform/engine/audio_source.h"
#include "platform/engine/ui/pad_focus.h"
#include "platform/engine/ui/rect_transform.h"
#include "progress/object_names.h"
#include "scenes/scene_audio.h"
#include "scenes/ui_builder.h"

namespace holdout {

void register_game_scenes(World& world, const GameConfig& config) {
    SceneManager& scenes = world.scenes();
    scenes.set_load_frames(config.loading.scene_load_frames);
    // Each lambda captures its own copy of the configuration, so the caller's object may go away
    // before a scene is built, and later changes to it have no effect here.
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

namespace {

// One side of the ring's frame: a bar along the ring's edge between the two anchors.
void ring_edge(SceneObject& ring, const char* name, Vec2 anchor_min, Vec2 anchor_max, Vec2 size) {
    SceneObject& edge = ring.scene().create_object(name, &ring);
    RectTransform& rt = edge.add_component<RectTransform>();
    rt.anchor_min = anchor_min;
    rt.anchor_max = anchor_max;
    // Where both anchors agree on an axis the pivot takes their value, which keeps the bar inside
    // the ring; elsewhere it is centred. The top bar, anchored (0,1) to (1,1), gets pivot (0.5,1)
    // and size (0,6): full width, 6 thick, hanging down from the edge.
    rt.pivot = {anchor_min.x == anchor_max.x ? anchor_min.x : 0.5f,
                anchor_min.y == anchor_max.y ? anchor_min.y : 0.5f};
    rt.size_delta = size;
    ui::image(edge, ui::palette::accent).raycast_target = false;
}

}  // namespace

void build_pad_focus(Scene& scene) {
    // A ring already in the persistent scene is kept, so a repeated call adds no second one.
    if (scene.world().scenes().persistent_scene().find("pad_focus")) return;
    constexpr float kThickness = 6.f;
    // Over every panel and notice; it takes no tap, so its place in the order changes no tap.
    SceneObject& root = ui::canvas(scene, "pad_focus", 300);
    SceneObject& ring = ui::node(root, "ring", anchor::bottom_left, {}, {100, 100});
    ring_edge(ring, "top", {0, 1}, {1, 1}, {0, kThickness});
    ring_edge(ring, "bottom", {0, 0}, {1, 0}, {0, kThickness});
    ring_edge(ring, "left", {0, 0}, {0, 1}, {kThickness, 0});
    ring_edge(ring, "right", {1, 0}, {1, 1}, {kThickness, 0});
    ring.set_active(false);
    root.add_component<PadFocus>().ring = ObjectRef(&ring);
    root.dont_destroy_on_load();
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
    // The store page address is the prefix and package joined as they stand, with no separator
    // added.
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
