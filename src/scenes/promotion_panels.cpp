/*
 * Builds the promotion objects of a scene and wires their taps to the components that run them.
 * The builders of the picture, the strip and the tile each load the shared icon atlas themselves,
 * so none depends on another having run; then they add the component, give it texts and links, and
 * hand it the widgets it controls. The picture and the strip start inactive, the tile does not.
 * The policy and spot helpers need the component that build_promotion_banner returns, so the
 * banner is built before the panels are tied to it.
 */
#include "scenes/promotion_panels.h"

#include "ads/custom_banner_timer.h"
#include "ads/i_button_listner_script.h"
#include "ads/native_icon_ad.h"
#include "ads/server_calling.h"
#include "ads/timer_counter.h"
#include "audio_language/accessible_name.h"
#include "platform/engine/animator.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/canvas.h"
#include "platform/engine/ui/rect_transform.h"
#include "scenes/ui_builder.h"

namespace holdout {
namespace {

using namespace ui;

const std::string kBuiltInAtlas = "promotion/built_in/icons";
// The banner's canvas takes one less, 59, so an open picture covers the strip.
constexpr int kPromotionCanvasOrder = 60;
constexpr float kBannerCloseHit = 56.f;  // reference pixels, the banner cross's hit area  // above every
                                         // panel, below the loading panel's fade

std::string built_in_picture(int k) {
    // The same key registers a loaded picture and names it in inst_images, so both uses must go
    // through this function.
    return "promotion/built_in/picture/" + std::to_string(k);
}

// A close cross or an info sign is the same in every language; a reader says what it does.
void keep_sign(Button& b, std::string name) {
    // The caption is looked up as the child named "label"; a button without one still gets its
    // accessible name.
    if (SceneObject* caption = b.object().find("label"))
        if (auto* text = caption->get_component<Text>()) keep_words(*text);
    AccessibleName::give(b.object(), std::move(name));
}

std::string own_store_link(const GameConfig& config) {
    return config.links.store_page_prefix + config.links.app_package;
}

// The built-in pictures and links of the five promotion games.
void add_built_in_pictures(World& world, const GameConfig& config, Custom_Interstitial& inst) {
    // Pictures count from 1, so entry 0 stays empty. An entry that is still empty after the loop
    // below means that picture has no built-in version.
    inst.inst_images.assign(kPromotionPictures + 1, "");
    inst.links.assign(kPromotionPictures + 1, "");
    auto ids = load_data_text(world, "promotion/pictures.txt");
    std::vector<std::string_view> lines;
    if (ids) {
        // The lines are views into the loaded text, not copies, so `ids` has to outlive them.
        std::string_view rest = *ids;
        while (!rest.empty()) {
            // Without a further newline, find gives npos and the minimum turns that into the rest
            // of the text, so a last line without a newline still counts. For "a\n\nb" the rounds
            // see "a", an empty line that is dropped, and "b".
            size_t end = std::min(rest.find('\n'), rest.size());
            if (end > 0) lines.push_back(rest.substr(0, end));
            rest.remove_prefix(std::min(end + 1, rest.size()));
        }
    }
    // Picture k belongs to the k-th line that is not empty, so blank lines do not shift the
    // numbering. Fewer lines than pictures end the loop early, and a missing file leaves no lines
    // at all.
    for (int k = 1; k <= kPromotionPictures && k <= static_cast<int>(lines.size()); ++k) {
        // A picture that fails to load leaves its link empty too, so the two lists stay in step.
        if (!load_data_picture(world, "promotion/pictures/" + std::to_string(k) + ".png",
                               built_in_picture(k)))
            continue;
        inst.inst_images[k] = built_in_picture(k);
        inst.links[k] = promotion_store_link(config.links.store_page_prefix, lines[k - 1]);
    }
}

void build_countdown(SceneObject& parent, Custom_Interstitial& inst) {
    // Takes the same corner as the close cross and is slightly larger, 72 against 64. It starts
    // hidden inside a hidden picture, so both must be active before the countdown can be seen.
    SceneObject& timer = node(parent, "timer", anchor::top_right, {-60, -60}, {72, 72});
    Image& ring = image(timer, Color::rgba(242, 169, 0, 230), "ui/circle");
    ring.fill_method = FillMethod::Radial360;
    Text& count =
        keep_words(label(timer, "count", "5", anchor::center, {0, 0}, {72, 72}, 30, palette::text_dark));
    auto& counter = timer.add_component<timer_counter>();
    counter.counter_text = count;
    timer.set_active(false);
    inst.TimerImageObj = timer;
}

}  // namespace

using namespace ui;

Custom_Interstitial& build_promotion_interstitial(Scene& scene, const GameConfig& config,
                                                  const PromotionPanels& panels) {
    World& world = scene.world();
    load_data_picture(world, "promotion/icons.png", kBuiltInAtlas);
    SceneObject& root = canvas(scene, "custom_interstitial", kPromotionCanvasOrder);
    // The component sits on the root, which stays active; only the picture below it is switched
    // off, so hiding the picture does not switch off the component that has to show it again.
    auto& inst = root.add_component<Custom_Interstitial>();
    inst.own_store_link = own_store_link(config);
    inst.privacy_page = config.links.privacy;
    inst.LevelStartPanel = panels.level_start;
    inst.PausePanel = panels.pause;
    inst.VictoryPanel = panels.victory;
    inst.FailPanel = panels.fail;
    inst.SettingsPanel = panels.settings;
    inst.RateUsPanel = panels.rate_us;
    add_built_in_pictures(world, config, inst);

    SceneObject& picture = stretched(root, "inst_bg");
    auto& raw = picture.add_component<RawImage>();
    raw.color = Color::rgba(255, 255, 255);
    inst.inst_bg = raw;
    // The whole picture is the link. The close, privacy and info buttons are its children and lie
    // over it, so a tap on them is theirs.
    picture.add_component<Button>().on_click.add_listener(call(inst, &Custom_Interstitial::open_game));
    AccessibleName::give(picture, "Open the game's store page");
    keep_sign(button(picture, "close", "X", anchor::top_right, {-60, -60}, {64, 64},
                     call(inst, &Custom_Interstitial::UI_Close_btn), palette::shade, palette::text),
              "Close");
    build_countdown(picture, inst);

    // Starts just outside the left edge: from -206 with a width of 200 it ends at -6. The listener
    // of the info button gets this node, and the Animator on it is there to move it.
    SceneObject& privacy = node(picture, "privacy_policy", anchor::bottom_left, {-206, 40}, {200, 44});
    privacy.add_component<Animator>();
    button(privacy, "open", "PRIVACY", anchor::center, {0, 0}, {200, 44},
           call(inst, &Custom_Interstitial::open_privacy), palette::shade, palette::text);
    SceneObject& info = node(picture, "info", anchor::bottom_left, {36, 40}, {44, 44});
    auto& listener = info.add_component<i_button_listner_script>();
    listener.privacy_policy_button = privacy;
    keep_sign(
        button(info, "button", "i", anchor::center, {0, 0}, {44, 44},
               call(listener, &i_button_listner_script::i_button_listner), palette::shade, palette::text),
        "About this ad");
    picture.set_active(false);
    return inst;
}

custom_banner_timer& build_promotion_banner(Scene& scene, const GameConfig& config, float top_offset) {
    World& world = scene.world();
    load_data_picture(world, "promotion/icons.png", kBuiltInAtlas);
    SceneObject& root = canvas(scene, "custom_banner", kPromotionCanvasOrder - 1);
    root.get_component<Canvas>()->pad_role = PadRole::PassedBy;  // a tap's business, not the controller's
    auto& banner = root.add_component<custom_banner_timer>();
    // A missing list gives an empty text and the strip is still built.
    banner.MyTextFile = load_data_text(world, "promotion/games.txt").value_or("");
    banner.MyIcons = kBuiltInAtlas;
    banner.store_page_prefix = config.links.store_page_prefix;
    banner.own_store_link = own_store_link(config);
    // Offsets count upwards, so a distance below the top edge is negated: a top_offset of 90
    // places the strip at -90.
    SceneObject& strip = panel(root, "strip", anchor::top, {0, -top_offset}, {520, 72}, palette::panel_light);
    strip.add_component<Button>().on_click.add_listener(call(banner, &custom_banner_timer::open_link));
    AccessibleName::give(strip, "Open the game's store page");
    banner.banner_obj = strip;
    banner.icon = image(node(strip, "icon", anchor::left, {8, 0}, {60, 60}), Color::rgba(255, 255, 255));
    // The name box ends at 84 + 380 = 464, exactly where the cross's 56-wide hit area begins in
    // the 520-wide strip; widening either makes them overlap.
    banner.game_name = keep_words(
        label(strip, "game_name", "", anchor::left, {84, 0}, {380, 60}, 28, palette::text, TextAlign::Left));
    // The cross keeps its small corner of the strip; a finger gets room round it to hit it.
    Button& close = hit_area(strip, "close", anchor::top_right, {0, 0}, {kBannerCloseHit, kBannerCloseHit},
                             call(banner, &custom_banner_timer::close_btn_banner));
    // Centred in its hit area, 14 + 28 + 14 = 56, so a new kBannerCloseHit needs a new offset
    // here. The cross has no click action; its parent takes the tap.
    SceneObject& cross =
        panel(close.object(), "cross", anchor::top_right, {-14, -14}, {28, 28}, palette::shade);
    keep_words(label(cross, "label", "X", anchor::center, {0, 0}, {16, 16}, 12.6f, palette::text)).bold =
        true;
    AccessibleName::give(close.object(), "Close");
    strip.set_active(false);
    return banner;
}

void add_banner_policy(const ObjectRef& panel, custom_banner_timer& banner, BANNEROPTION option,
                       BANNERTYPE kind) {
    // A panel the scene does not have is passed over, so callers need not check for it.
    SceneObject* o = panel.get();
    if (!o) return;
    BannerHandlerScript& policy = o->add_component<BannerHandlerScript>();
    policy.MyBannerOption = option;
    policy.MyBannerTypeToShow = kind;
    policy.banner_script = Ref<custom_banner_timer>(&banner);
}

void add_banner_spot(custom_banner_timer& banner, const ObjectRef& panel, Vec2 anchor, Vec2 position) {
    if (panel) banner.spots.push_back({panel, true, anchor, position});
}

void keep_banner_off(custom_banner_timer& banner, const ObjectRef& panel) {
    // Shares one list with the shown spots, so the order of calls matters: added after a spot for
    // the same panel, this entry loses to it.
    if (panel) banner.spots.push_back({panel, false, {}, {}});
}

void build_promotion_tile(SceneObject& parent, const GameConfig& config, Vec2 anchor, Vec2 position) {
    World& world = parent.scene().world();
    load_data_picture(world, "promotion/icons.png", kBuiltInAtlas);
    SceneObject& tile = node(parent, "promotion_tile", anchor, position, {140, 170});
    auto& ad = tile.add_component<native_icon_ad>();
    ad.MyTextFile = load_data_text(world, "promotion/games.txt").value_or("");
    ad.MyIcons = kBuiltInAtlas;
    ad.store_page_prefix = config.links.store_page_prefix;
    ad.sponsored_page = config.links.privacy;
    // Icon and name take 120 + 40 of the tile's 170 height, which leaves 10 between them. Only the
    // icon opens the link; the name takes no tap.
    SceneObject& icon = node(tile, "icon", anchor::top, {0, 0}, {120, 120});
    ad.icon = image(icon, Color::rgba(255, 255, 255));
    icon.add_component<Button>().on_click.add_listener(call(ad, &native_icon_ad::open_link));
    AccessibleName::give(icon, "Open the game's store page");
    ad.game_name = keep_words(label(tile, "game_name", "", anchor::bottom, {0, 0}, {160, 40}, 18));
}

void add_server_calling(Scene& scene) {
    // Gets an object of its own, so hiding a panel does not switch it off.
    scene.create_object("server_calling").add_component<ServerCalling>();
}

}  // namespace holdout
