// The menu scene: the front panel with the play button, and the loading panel.

#include <algorithm>

#include "hud/show_values.h"
#include "menus/main_menu_1.h"
#include "platform/engine/world.h"
#include "progress/prefs_keys.h"
#include "progress/stored_counts.h"
#include "scenes/game_scenes.h"
#include "scenes/loading_panel.h"
#include "scenes/menu_item_store.h"
#include "scenes/ui_builder.h"

namespace holdout {

namespace {

using namespace ui;

SceneObject& build_main_panel(Scene& scene, main_menu_1& menu) {
    SceneObject& panel = canvas(scene, "main_menu_panel", 1);
    Text& title = label(panel, "title", "HOLDOUT", anchor::top, {0, -90}, {1000, 140}, 110, palette::accent);
    title.bold = true;
    label(panel, "tagline", "Hold the line. Survive every wave.", anchor::top, {0, -240}, {1000, 40}, 28, palette::muted);
    // The balance, as every coin display shows it.
    SceneObject& coins = ui::panel(panel, "coins", anchor::top_right, {-24, -24}, {220, 56}, palette::shade);
    label(coins, "caption", "COINS", anchor::left, {16, 0}, {80, 40}, 20, palette::muted, TextAlign::Left);
    show_values& balance = coins.add_component<show_values>();
    balance.type = value_type::coins;
    balance.text = Ref<Text>(&label(coins, "value", "0", anchor::right, {-16, 0}, {120, 44}, 30, palette::accent,
                                    TextAlign::Right));
    balance.text->bold = true;
    Text& next = label(panel, "next_mission", "", anchor::center, {0, -175}, {600, 36}, 26, palette::muted);
    const int next_mission = std::max(1, read_count(panel.world().prefs(), counts::kLevelsUnlocked));
    next.text = "Mission " + std::to_string(next_mission);
    Ref<main_menu_1> controller(&menu);
    button(panel, "play", "PLAY", anchor::center, {0, -90}, {360, 110}, [controller] {
        main_menu_1* m = controller.get();
        if (!m) return;
        m->level_btn_pressed(std::max(1, read_count(m->world().prefs(), counts::kLevelsUnlocked)));
    });
    return panel;
}

}  // namespace

void build_main_menu_scene(Scene& scene, const GameConfig& config) {
    build_main_camera(scene);
    SceneObject& background = canvas(scene, "background", 0);
    image(stretched(background, "fill"), palette::backdrop);
    image(stretched(background, "glow"), Color::rgba(60, 70, 50, 110), "ui/gradient");

    SceneObject& controller = scene.create_object("menu_controller");
    main_menu_1& menu = controller.add_component<main_menu_1>();
    SceneObject& main_panel = build_main_panel(scene, menu);
    loading_text& loader = build_loading_panel(scene, {ObjectRef(&main_panel)});
    menu.main_menu_panel = ObjectRef(&main_panel);
    // Until the mission selection arrives, "next" from a level returns to the front panel.
    menu.level_selection_panel = ObjectRef(&main_panel);
    menu.loading_panel = ObjectRef(&loader.object());
    ItemStorePanels store = build_item_store_panel(scene, config, menu);
    menu.store_panel = store.store;
    menu.nec_panel = store.nec;
}

}  // namespace holdout
