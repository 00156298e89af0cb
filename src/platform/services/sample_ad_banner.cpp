/*
 * Builds a strip with two labels on its own canvas in the persistent scene, then matches it to the
 * AdSdk service on each update. The component sits on the root and only the strip beneath is
 * switched on or off, so hiding the banner leaves the component's own object active.
 */
#include "platform/services/sample_ad_banner.h"

#include "platform/engine/scene.h"
#include "platform/engine/ui/canvas.h"
#include "platform/engine/ui/rect_transform.h"
#include "platform/engine/world.h"
#include "platform/services/ad_sdk.h"

namespace holdout {

namespace {

constexpr Color kStrip = Color::rgba(32, 44, 72);
constexpr Color kText = Color::rgba(236, 240, 248);
constexpr Color kMuted = Color::rgba(150, 160, 182);
// The footprint of the game's own promotion strip, which gives way to this banner.
constexpr Vec2 kSize{520.f, 72.f};
constexpr float kMargin = 12.f;

// Leaves the text empty: open() sets the title at once, while refresh() writes the details.
Text& label(SceneObject& parent, const char* name, Vec2 anchor, Vec2 position, Vec2 size, float font_size,
            Color color) {
    SceneObject& o = parent.scene().create_object(name, &parent);
    o.add_component<RectTransform>().place(anchor, position, size);
    Text& t = o.add_component<Text>();
    t.font_size = font_size;
    t.color = color;
    return t;
}

}  // namespace

ObjectRef SampleAdBanner::open(World& world, const std::string& placement) {
    Scene& scene = world.scenes().persistent_scene();
    SceneObject& root = scene.create_object("sample_banner");
    root.add_component<RectTransform>().stretch();
    root.add_component<Canvas>().sort_order = kSortOrder;
    SceneObject& strip = scene.create_object("strip", &root);
    strip.add_component<RectTransform>().place(anchor::bottom, {0.f, kMargin}, kSize);
    strip.add_component<Image>().color = kStrip;
    label(strip, "title", anchor::center, {0.f, 12.f}, {480.f, 36.f}, 26.f, kText).text = "Sample ad";
    auto& banner = root.add_component<SampleAdBanner>();
    banner.details = label(strip, "details", anchor::center, {0.f, -16.f}, {480.f, 28.f}, 18.f, kMuted);
    banner.placement = placement;
    banner.strip = ObjectRef(strip);
    strip.set_active(false);
    // Comes last, once the component's references are set and the strip is hidden.
    root.bring_to_life();
    return ObjectRef(root);
}

void SampleAdBanner::update() {
    // Without an SDK in the world, the strip keeps its last state.
    if (const AdSdk* sdk = world().service<AdSdk>()) refresh(*sdk);
}

void SampleAdBanner::refresh(const AdSdk& sdk) {
    SceneObject* shown = strip.get();
    if (!shown) return;
    const bool visible = sdk.banner_visible() && !sdk.showing();
    // Switches only on a change, not on every update.
    if (shown->active_self() != visible) shown->set_active(visible);
    if (!visible) return;
    // Placed anew each time, as the SDK may move the banner. The margin's sign follows the edge,
    // -12 from the top and 12 from the bottom, so the strip is shifted inwards either way.
    const bool top = sdk.banner_position() == BannerPosition::TopCenter;
    shown->get_component<RectTransform>()->place(top ? anchor::top : anchor::bottom,
                                                 {0.f, top ? -kMargin : kMargin}, kSize);
    if (Text* text = details.get())
        text->text = placement + (sdk.personalised() ? " · personalised" : " · not personalised");
}

}  // namespace holdout
