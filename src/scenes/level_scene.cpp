// The level scene: for now a mission briefing with the way home.

#include <fmt/format.h>

#include "level/game_manager.h"
#include "platform/engine/world.h"
#include "scenes/game_scenes.h"
#include "scenes/loading_panel.h"
#include "scenes/ui_builder.h"

namespace holdout {

void build_level_scene(Scene& scene, const GameConfig&) {
    using namespace ui;
    build_main_camera(scene);
    image(stretched(canvas(scene, "background", 0), "fill"), Color::rgba(38, 44, 32));
    SceneObject& briefing = canvas(scene, "briefing", 1);
    Text& title = label(briefing, "mission_title", fmt::format("Mission {}", GameManager::level_no.get()), anchor::center,
                        {0, 80}, {900, 100}, 72, palette::accent);
    title.bold = true;
    label(briefing, "status", "The compound is quiet.", anchor::center, {0, 0}, {900, 40}, 28, palette::muted);

    loading_text& loader = build_loading_panel(scene, {ObjectRef(&briefing)});
    ObjectRef loading(&loader.object());
    button(briefing, "home", "HOME", anchor::center, {0, -120}, {300, 90}, [loading, &world = scene.world()] {
        SceneObject* panel = loading.get();
        if (!panel) return;
        world.clock().set_time_scale(1.f);
        panel->set_active(true);
        panel->send_message("start_loading", std::string("main_menu"));
        if (auto* camera = world.main_camera()) camera->send_message("Click", {}, false);
    });
}

}  // namespace holdout
