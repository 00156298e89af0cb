// The boot scene: title, consent dialog and the timed bar.

#include "menus/check.h"
#include "menus/fake_loading.h"
#include "menus/preloadingscene.h"
#include "platform/engine/animator.h"
#include "progress/save_status_notice.h"
#include "scenes/ads_object.h"
#include "scenes/game_scenes.h"
#include "scenes/language_choice.h"
#include "scenes/scene_audio.h"
#include "scenes/ui_builder.h"

namespace holdout {

namespace {

using namespace ui;

// The canvases of this scene are numbered 0 for the background, 1 for the loading panel, 10 for
// the consent dialog and 200 for the save notice. A new layer needs a number that fits between
// them.
void build_title(Scene& scene) {
    SceneObject& background = canvas(scene, "background", 0);
    image(stretched(background, "fill"), palette::backdrop);
    image(stretched(background, "glow"), Color::rgba(60, 70, 50, 110), "ui/fade_down");

    SceneObject& title_block = node(background, "title_block", anchor::center, {0, 110}, {1000, 220});
    title_block.add_component<Animator>().set_enabled(false);
    title_block.add_component<check>();
    Text& title =
        label(title_block, "title", "HOLDOUT", anchor::center, {0, 30}, {1000, 140}, 120, palette::accent);
    title.bold = true;
    label(title_block, "tagline", "Hold the line. Survive every wave.", anchor::center, {0, -60}, {1000, 44},
          30, palette::muted);
}

// The bar and the boot component refer to each other. The bar gets `boot` here, while
// build_boot_scene() stores the bar's panel in `boot` once this returns.
fake_loading& build_loading_bar(Scene& scene, preloadingscene& boot, float time_to_load) {
    SceneObject& panel = canvas(scene, "loading_panel", 1);
    label(panel, "caption", "Preparing the battlefield", anchor::bottom, {0, 170}, {700, 44}, 28,
          palette::text);
    Image& fill = progress_bar(panel, "bar", anchor::bottom, {0, 120}, {640, 30});
    fake_loading& bar = panel.add_component<fake_loading>();
    bar.timeToLoad = time_to_load;
    bar.buttonToLoad = Ref<Image>(&fill);
    bar.preloadingscene_script = Ref<preloadingscene>(&boot);
    // Hidden only after it is complete. The panel carries the fake_loading component itself, so
    // both are switched on together.
    panel.set_active(false);
    return bar;
}

// Both buttons lead to the same handler, preloadingscene::yes_consent, and differ only in the flag
// they pass: false for declining, true for accepting.
SceneObject& build_consent_dialog(Scene& scene, preloadingscene& boot) {
    SceneObject& dialog = canvas(scene, "consent_dialog", 10);
    image(stretched(dialog, "shade"), palette::shade);  // takes every tap outside the window
    SceneObject& window = panel(dialog, "window", anchor::center, {0, -20}, {820, 430});
    Text& heading =
        label(window, "heading", "Your privacy", anchor::top, {0, -50}, {760, 56}, 40, palette::accent);
    heading.bold = true;
    const char* lines[] = {
        "Holdout is free because it shows ads.",
        "With your consent, our ad partner may use data from this device,",
        "such as an advertising ID, to choose ads that interest you",
        "and to measure how they perform.",
        "If you decline, you still play everything, with general ads.",
    };
    // The lines are 34 high and 36 apart, so the five of them sit at -112, -148, -184, -220 and
    // -256. A sixth would land at -292 and come close to the buttons.
    float y = -112;
    for (const char* line : lines) {
        label(window, "body", line, anchor::top, {0, y}, {760, 34}, 24, palette::text);
        y -= 36;
    }
    // The buttons are children of the dialog, not of the window, so their offsets count from the
    // dialog's centre. The window is centred at -20 and 430 high, which puts its lower edge at
    // -235; the buttons reach down to -208.
    button(dialog, "decline", "Decline", anchor::center, {-170, -170}, {280, 76},
           call(boot, &preloadingscene::yes_consent, false), palette::panel_light, palette::text);
    button(dialog, "accept", "Accept", anchor::center, {170, -170}, {280, 76},
           call(boot, &preloadingscene::yes_consent, true));
    dialog.set_active(false);
    return dialog;
}

// Built with the boot scene and kept for the whole run, over every other screen. It lets taps
// through: the game goes on while it shows.
void build_save_status_notice(Scene& scene) {
    // The notice outlives its scene, so building the boot scene again must not add a second one.
    if (scene.world().scenes().persistent_scene().find("save_status")) return;
    SceneObject& root = canvas(scene, "save_status", 200);
    SceneObject& notice = panel(root, "notice", anchor::top, {0, -16}, {1120, 52}, palette::shade);
    notice.get_component<Image>()->raycast_target = false;
    SaveStatusNotice& status = root.add_component<SaveStatusNotice>();
    status.panel = ObjectRef(&notice);
    status.message = label(notice, "message", "", anchor::center, {0, 0}, {1100, 44}, 24, palette::text);
    // Only the inner panel is hidden. The root with SaveStatusNotice stays active, so that
    // component can still run and show the panel.
    notice.set_active(false);
    root.dont_destroy_on_load();
}

}  // namespace

void build_boot_scene(Scene& scene, const GameConfig& config) {
    add_language_manager(scene);  // before the labels it translates
    build_audio_switches(scene);
    build_main_camera(scene);
    build_ads_object(scene, config);
    SceneObject& controller = scene.create_object("preloading");
    preloadingscene& boot = controller.add_component<preloadingscene>();
    boot.can_show_direct_rate_us = config.boot.can_show_direct_rate_us;
    boot.doNotIncreaseCoins = config.boot.do_not_increase_coins;

    build_title(scene);
    // The panel and the dialog need `boot` for their callbacks, and `boot` needs them as
    // references, so the component comes first, then the two, and the links back to them last.
    fake_loading& bar = build_loading_bar(scene, boot, config.boot.time_to_load);
    SceneObject& dialog = build_consent_dialog(scene, boot);
    boot.loading_panel = ObjectRef(&bar.object());
    boot.dialog = ObjectRef(&dialog);
    build_save_status_notice(scene);
    build_pad_focus(scene);
}

}  // namespace holdout
