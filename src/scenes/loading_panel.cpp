/*
 * Builds the loading screen's widgets, then hands the ones that change to a loading_text component
 * on the same panel, which callers receive to reach the panel.
 */
#include "scenes/loading_panel.h"

#include "scenes/ui_builder.h"

namespace holdout {

loading_text& build_loading_panel(Scene& scene, std::vector<ObjectRef> hidden_while_loading) {
    using namespace ui;
    // Sort order 100 lies above the menu scene's own canvases, such as its share notice at 80.
    SceneObject& panel = canvas(scene, "loading_panel", 100);
    image(stretched(panel, "backdrop"), palette::backdrop);  // also keeps taps from what lies below
    Text& title = label(panel, "title", "HOLDOUT", anchor::center, {0, 120}, {900, 120}, 96, palette::accent);
    title.bold = true;
    Text& caption =
        label(panel, "caption", "Loading", anchor::bottom, {0, 190}, {600, 48}, 30, palette::text);
    Image& bar = progress_bar(panel, "bar", anchor::bottom, {0, 140}, {640, 30});
    Text& percent = label(panel, "percentage", "0%", anchor::bottom, {0, 96}, {200, 36}, 26, palette::muted);

    loading_text& loader = panel.add_component<loading_text>();
    loader.loading_string = Ref<Text>(&caption);
    loader.percentage_loaded = Ref<Text>(&percent);
    loader.loading_bar = Ref<Image>(&bar);
    // The background is the parent of the image progress_bar returned, so that image must have a
    // parent object.
    loader.loading_bar_bg = Ref<Image>(bar.object().parent()->get_component<Image>());
    // These references are taken as they stand now, so callers build the panels to hide first.
    loader.objs = std::move(hidden_while_loading);
    panel.set_active(false);
    return loader;
}

}  // namespace holdout
