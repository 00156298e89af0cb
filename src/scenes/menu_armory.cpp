// The armory: a weapon panel that shows one card per weapon, and an upgrade panel with a row
// per stat. Each card carries the weapon's own 3D model, standing in front of the menu camera
// where the card leaves a window for it.

#include "scenes/menu_armory.h"

#include <algorithm>
#include <string>

#include "audio_language/accessible_name.h"
#include "hud/show_values.h"
#include "level/rotating_characters.h"
#include "menus/armory_swipe_area.h"
#include "menus/bar_fill.h"
#include "menus/clip_size_controller.h"
#include "menus/guns.h"
#include "menus/inventory.h"
#include "menus/main_menu_1.h"
#include "menus/right_to_left_mirror.h"
#include "menus/test_weapon_selection.h"
#include "menus/weapon_card_model.h"
#include "menus/weapon_selection.h"
#include "menus/weapon_stats_text.h"
#include "menus/weapons_upgrade.h"
#include "platform/engine/mesh.h"
#include "platform/engine/world.h"
#include "platform/shooter/weapon_models.h"
#include "progress/loadout_levels.h"
#include "progress/object_names.h"
#include "scenes/ui_builder.h"
#include "scenes/video_offer.h"

namespace holdout {

namespace {

using namespace ui;

constexpr float kModelDistance = 0.8f;  // metres in front of the menu camera
constexpr Vec2 kCardSize{760, 470};
constexpr float kHeaderHeight = 68.f;       // the weapon's name and number
constexpr float kFaceHeight = 160.f;        // the owned or locked face at the card's foot
constexpr float kModelFrameHeight = 188.f;  // clear of the stats line over the face
constexpr float kPageHit = 44.f;            // reference pixels: a page dot's hit area, a finger's tap
constexpr float kPagePitch = 48.f;          // reference pixels from one dot to the next
// Between the top of the promotion banner at the bottom (84) and the card (from 129).
constexpr float kPagesBottom = 84.5f;
constexpr int kVideosPerWeapon = 3;      // watched videos that unlock a locked weapon
constexpr Vec2 kCardCentre{0, 4};        // from the screen's centre, reference pixels: under the coins
constexpr Vec2 kUpgradeModel{-300, 40};  // the upgrade view's model, from the screen's centre
constexpr Color kFrame = Color::rgba(34, 40, 36, 235);
constexpr Color kWindow = Color::rgba(60, 70, 58, 24);  // the model's window: nearly clear
constexpr Vec3 kModelGrip{0.3f, 0.3f, 0.9f};            // metres: the model's box for the pointer

struct StatRow {
    const char* stat;   // the stored key's part and the row's name
    const char* title;  // what the player reads
    const std::vector<int>* prices;
};

std::vector<StatRow> stat_rows(const ArmoryConfig& armory) {
    return {{"clipsize", "CLIP SIZE", &armory.clip_size_prices},
            {"damage", "DAMAGE", &armory.damage_prices},
            {"zoom", "ZOOM", &armory.zoom_prices}};
}

int highest_level(const std::vector<int>& prices) {
    return static_cast<int>(prices.size()) - 1;
}

UpgradeLimits limits_of(const ArmoryConfig& armory) {
    return {highest_level(armory.clip_size_prices), highest_level(armory.damage_prices),
            highest_level(armory.zoom_prices)};
}

// The camera of the scene being built: while it is built, the main camera of the world is still
// the one of the scene it replaces.
SceneObject& menu_camera(Scene& scene) {
    SceneObject* camera = nullptr;
    scene.for_each_object([&](SceneObject& o) {
        if (!camera && o.tag() == tags::kMainCamera) camera = &o;
    });
    if (!camera) {
        camera = &scene.create_object("Main Camera");
        camera->set_tag(std::string(tags::kMainCamera));
    }
    if (!camera->get_component<Camera>()) camera->add_component<Camera>().clear_color = palette::backdrop;
    return *camera;
}

// The model of `stats`, inactive, standing where a point `at` of the reference screen (from its
// centre) lies at the model's distance.
Weapon& stand_model(Scene& scene, SceneObject& camera, const WeaponStats& stats, Vec2 at, std::string name) {
    const float metres_per_pixel = kModelDistance * 0.57735f / (kReferenceHeight * 0.5f);  // tan 30°
    SceneObject& stand = scene.create_object(std::move(name), &camera);
    stand.set_local_position({at.x * metres_per_pixel, at.y * metres_per_pixel, kModelDistance});
    Weapon& weapon = build_weapon_model(scene, stand, stats);
    weapon.object().set_local_position({});
    // Shown, not fired: the model may not reach for the camera's field of view.
    weapon.set_enabled(false);
    return weapon;
}

// A drag across the shown model turns its stand: the model keeps its own slow turn on top.
void drag_to_turn(SceneObject& model, SceneObject& stand) {
    BoxCollider& grip = model.add_component<BoxCollider>();
    grip.size = kModelGrip;
    RotatingCharacters& turner = model.add_component<RotatingCharacters>();
    turner.Character = ObjectRef(&stand);
}

SceneObject& coin_balance(SceneObject& parent) {
    SceneObject& coins = ui::panel(parent, "coins", anchor::top_right, {-24, -24}, {240, 96}, palette::shade);
    // The caption and the value side by side, neither running into the other.
    label(coins, "caption", "COINS", anchor::left, {16, 0}, {84, 40}, 22, palette::muted, TextAlign::Left);
    show_values& balance = coins.add_component<show_values>();
    balance.type = value_type::coins;
    balance.text = Ref<Text>(&label(coins, "value", "0", anchor::right, {-16, 0}, {120, 48}, 34,
                                    palette::accent, TextAlign::Right));
    balance.text->bold = true;
    return coins;
}

// A button whose price sits in its own label "price", so that the purchase reads it alone.
// A level bar whose fill (a fifth per level) covers the whole track at `highest` level.
Image& level_bar(SceneObject& parent, Vec2 anchor_at, Vec2 position, Vec2 size, int highest) {
    SceneObject& track = ui::panel(parent, "bar", anchor_at, position, size, palette::panel_light);
    const float full = size.x * 5.f / static_cast<float>(std::max(1, highest));
    SceneObject& scale = node(track, "scale", anchor::left, {0, 0}, {full, size.y});
    Image& fill = image(stretched(scale, "fill", 3.f), palette::accent);
    fill.fill_method = FillMethod::Horizontal;
    fill.fill_amount = 0.f;
    return fill;
}

Text& price_button(SceneObject& parent, std::string name, std::string verb, int price, Vec2 anchor_at,
                   Vec2 position, Vec2 size, std::function<void()> on_click) {
    Button& b = button(parent, std::move(name), "", anchor_at, position, size, std::move(on_click));
    label(b.object(), "verb", std::move(verb), anchor::left, {18, 0}, {size.x * 0.5f, size.y - 12}, 28,
          palette::text_dark, TextAlign::Left)
        .bold = true;
    Text& amount = label(b.object(), "price", std::to_string(price), anchor::right, {-18, 0},
                         {size.x * 0.5f - 18, size.y - 12}, 32, palette::text_dark, TextAlign::Right);
    amount.bold = true;
    return amount;
}

void card_frame(SceneObject& card, const WeaponConfig& weapon, int total) {
    SceneObject& header =
        ui::panel(card, "header", anchor::top, {0, 0}, {kCardSize.x, kHeaderHeight}, kFrame);
    label(header, "name", weapon.stats.display_name, anchor::left, {28, 0}, {520, 60}, 40, palette::text,
          TextAlign::Left)
        .bold = true;
    label(header, "number", std::to_string(weapon.number) + " / " + std::to_string(total), anchor::right,
          {-28, 0}, {160, 60}, 30, palette::muted, TextAlign::Right);
    // The window between the header and the card's face; the model's room is all of it above the
    // stats line, as tall as the card allows: a long weapon in a flat strip reads small.
    SceneObject& window = ui::panel(card, "window", anchor::top, {0, -kHeaderHeight},
                                    {kCardSize.x, kCardSize.y - kHeaderHeight - kFaceHeight}, kWindow);
    node(window, "model_frame", anchor::top, {0, -6}, {kCardSize.x - 40, kModelFrameHeight});
}

void owned_face(SceneObject& card, const WeaponConfig& weapon, const GameConfig& config,
                weapon_selection& panel) {
    SceneObject& face = node(card, "owned", anchor::bottom, {0, 0}, {kCardSize.x, kFaceHeight});
    image(face, kFrame, "ui/rounded");
    label(face, "tag", "OWNED", anchor::top_left, {28, -14}, {200, 36}, 26, palette::accent, TextAlign::Left)
        .bold = true;
    // The stored levels at a glance: clip as marks, damage and zoom as bars.
    const int n = weapon.number;
    clip_size_controller& clip = face.add_component<clip_size_controller>();
    clip.weapon_number = n;
    clip.upgrade_prices = config.armory.clip_size_prices;
    clip.final_value = highest_level(clip.upgrade_prices);
    label(face, "clip_caption", "CLIP", anchor::top_left, {28, -62}, {90, 30}, 22, palette::muted,
          TextAlign::Left);
    clip.blips.emplace_back();
    for (int k = 1; k <= clip.final_value; ++k) {
        SceneObject& slot = ui::panel(face, "clip_slot_" + std::to_string(k), anchor::top_left,
                                      {120.f + 40.f * (k - 1), -66}, {30, 22}, palette::panel_light);
        clip.blips.emplace_back(&ui::panel(slot, "mark", anchor::center, {0, 0}, {30, 22}, palette::accent));
    }
    clip.upgrade_price_text = Ref<Text>(&label(face, "clip_next", "", anchor::top_left, {250, -62}, {120, 30},
                                               20, palette::muted, TextAlign::Left));
    clip.upgrade_btn = ObjectRef(&clip.upgrade_price_text->object());
    const std::pair<const char*, const char*> bars[] = {{"damage", "DAMAGE"}, {"zoom", "ZOOM"}};
    float y = -100;
    for (auto [stat, title] : bars) {
        label(face, std::string(stat) + "_caption", title, anchor::top_left, {28, y}, {90, 30}, 22,
              palette::muted, TextAlign::Left);
        bar_fill& bar = node(face, std::string(stat) + "_level", anchor::top_left, {120, y - 4}, {240, 22})
                            .add_component<bar_fill>();
        bar.inventory_name = stat;
        bar.weapon_number = n;
        bar.final_value = highest_level(std::string(stat) == "damage" ? config.armory.damage_prices
                                                                      : config.armory.zoom_prices);
        bar.bar_image =
            Ref<Image>(&level_bar(bar.object(), anchor::center, {0, 0}, {240, 22}, bar.final_value));
        y -= 32;
    }
    button(face, "upgrade", "UPGRADE", anchor::right, {-28, 0}, {300, 104},
           call(panel, &weapon_selection::upgrade_btn_pressed, n));
}

void locked_face(SceneObject& card, const WeaponConfig& weapon, weapon_selection& panel) {
    SceneObject& face = node(card, "locked", anchor::bottom, {0, 0}, {kCardSize.x, kFaceHeight});
    image(face, kFrame, "ui/rounded");
    label(face, "tag", "LOCKED", anchor::left, {28, 20}, {300, 44}, 34, palette::danger, TextAlign::Left)
        .bold = true;
    label(face, "hint", "Buy it with coins to take it into battle", anchor::left, {28, -28}, {380, 30}, 20,
          palette::muted, TextAlign::Left);
    // Above the video offer, where the card has one: neither covers the model.
    Text& price =
        price_button(face, "buy", "BUY", weapon.price, anchor::right, {-28, 22}, {300, 76}, nullptr);
    // The purchase reads the label that shows the price.
    Ref<weapon_selection> seller(&panel);
    Ref<Text> shown(&price);
    price.object().parent()->get_component<Button>()->on_click.add_listener([seller, shown] {
        if (weapon_selection* s = seller.get()) s->buy_weapon(shown.get());
    });
}

// Under the buy button: the weapon for a few videos.
void weapon_video_offer(SceneObject& card, const WeaponConfig& weapon) {
    SceneObject* face = card.child("locked");
    if (!face) return;
    reward_video_interface& offer = video_offer(*face, "video", "", anchor::right, {-28, -46}, {300, 52});
    offer.IsUnlockCarsOrWeapons = true;
    offer.num = weapon.number;
    offer.HowManyAds = kVideosPerWeapon;
    label(offer.object(), "caption", "VIDEOS", anchor::left, {16, 0}, {140, 40}, 24, palette::text_dark,
          TextAlign::Left)
        .bold = true;
    Text& progress = keep_words(label(offer.object(), "progress", "", anchor::right, {-16, 0}, {90, 40}, 24,
                                      palette::text_dark, TextAlign::Right));
    progress.bold = true;
    offer.NumberText = Ref<Text>(&progress);
}

SceneObject& weapon_card(Scene& scene, SceneObject& panel_root, SceneObject& camera,
                         const WeaponConfig& weapon, const GameConfig& config, weapon_selection& panel) {
    const int total = static_cast<int>(config.weapons.size());
    SceneObject& card =
        node(panel_root, "card_" + std::to_string(weapon.number), anchor::center, kCardCentre, kCardSize);
    card_frame(card, weapon, total);
    guns& face = card.add_component<guns>();
    face.this_weapon_no = weapon.number;
    face.owned_from_start = weapon.owned;
    Weapon& model = stand_model(scene, camera, weapon.stats, {kCardCentre.x, kCardCentre.y + 40},
                                "armory_model_" + std::to_string(weapon.number));
    weapon_card_model& shown = card.add_component<weapon_card_model>();
    shown.model = ObjectRef(&model.object());
    shown.frame = ObjectRef(card.find("window/model_frame"));
    shown.distance = kModelDistance;
    drag_to_turn(model.object(), *model.object().parent());
    weapon_stats_text& stats = card.add_component<weapon_stats_text>();
    stats.weapon_number = weapon.number;
    stats.weapon = Ref<Weapon>(&model);
    stats.upgrade_limits = limits_of(config.armory);
    stats.text =
        Ref<Text>(&label(card, "stats", "", anchor::bottom, {0, 170}, {kCardSize.x, 36}, 24, palette::text));
    locked_face(card, weapon, panel);
    weapon_video_offer(card, weapon);
    owned_face(card, weapon, config, panel);
    face.locked_obj = ObjectRef(card.child("locked"));
    face.unlocked_obj = ObjectRef(card.child("owned"));
    card.set_active(false);
    return card;
}

SceneObject& build_weapon_panel(SceneObject& canvas, const GameConfig& config, main_menu_1& menu) {
    Scene& scene = canvas.scene();
    SceneObject& camera = menu_camera(scene);
    SceneObject& root = stretched(canvas, "weapon_selection");
    weapon_selection& panel = root.add_component<weapon_selection>();
    label(root, "title", "ARMORY", anchor::top, {0, -30}, {500, 70}, 56, palette::accent).bold = true;
    coin_balance(root);
    button(root, "back", "BACK", anchor::top_left, {24, -24}, {180, 96},
           call(panel, &weapon_selection::back_pressed), palette::panel_light, palette::text);
    Button& previous =
        button(root, "prev_weapon", "<", anchor::center, {-(kCardSize.x / 2 + 90), kCardCentre.y}, {120, 150},
               call(panel, &weapon_selection::prev_weapon_btn_click), palette::panel_light, palette::text);
    AccessibleName::give(previous.object(), "Previous weapon");
    Button& next =
        button(root, "next_weapon", ">", anchor::center, {kCardSize.x / 2 + 90, kCardCentre.y}, {120, 150},
               call(panel, &weapon_selection::next_weapon_btn_click), palette::panel_light, palette::text);
    AccessibleName::give(next.object(), "Next weapon");
    RightToLeftMirror& arrows = root.add_component<RightToLeftMirror>();
    arrows.controls = {ObjectRef(&previous.object()), ObjectRef(&next.object())};
    arrows.turn_glyphs = true;
    button(root, "fight", "FIGHT", anchor::bottom_right, {-24, 24}, {280, 100},
           call(panel, &weapon_selection::next_pressed));

    const int total = static_cast<int>(config.weapons.size());
    panel.guns.assign(static_cast<size_t>(total) + 1, ObjectRef());
    panel.guns_activated_blip.assign(static_cast<size_t>(total) + 1, ObjectRef());
    // Close under the card: the promotion banner may take the strip along the bottom edge. A dot
    // is small; the tap that goes to its weapon has a finger's room round it.
    SceneObject& dots =
        node(root, "pages", anchor::bottom, {0, kPagesBottom}, {kPagePitch * total, kPageHit});
    RightToLeftMirror& dots_order = dots.add_component<RightToLeftMirror>();
    const auto show_weapon =
        static_cast<void (weapon_selection::*)(int)>(&weapon_selection::next_weapon_btn_click);
    for (const WeaponConfig& weapon : config.weapons) {
        const size_t n = static_cast<size_t>(weapon.number);
        panel.guns[n] = ObjectRef(&weapon_card(scene, root, camera, weapon, config, panel));
        SceneObject& page =
            hit_area(dots, "page_" + std::to_string(n), anchor::left, {kPagePitch * (n - 1) + 2, 0},
                     {kPageHit, kPageHit}, call(panel, show_weapon, weapon.number))
                .object();
        AccessibleName::give(page, "Weapon {} of {}", {std::to_string(n), std::to_string(total)});
        dots_order.controls.emplace_back(&page);
        ui::panel(page, "dot", anchor::center, {0, 0}, {24, 24}, palette::panel_light);
        SceneObject& lit = ui::panel(page, "current", anchor::center, {0, 0}, {24, 24}, palette::accent);
        lit.set_active(false);
        panel.guns_activated_blip[n] = ObjectRef(&lit);
    }
    ArmorySwipeArea& swipes = root.add_component<ArmorySwipeArea>();
    for (const ObjectRef& card : panel.guns)
        if (const SceneObject* c = card.get())
            if (const auto* shown = c->get_component<weapon_card_model>())
                if (const SceneObject* model = shown->model.get())
                    swipes.models.emplace_back(model->get_component<RotatingCharacters>());
    panel.upgrade_limits = limits_of(config.armory);
    panel.not_enough_coinobj = menu.nec_panel;
    panel.loading_panel = menu.loading_panel;
    panel.back_panel = menu.main_menu_panel;
    root.set_active(false);
    return root;
}

void upgrade_row(SceneObject& view, const StatRow& row, int weapon, float y, main_menu_1& menu) {
    SceneObject& line = ui::panel(view, row.stat, anchor::right, {-60, y}, {640, 120}, kFrame);
    label(line, "title", row.title, anchor::top_left, {24, -12}, {260, 40}, 28, palette::text,
          TextAlign::Left)
        .bold = true;
    inventory& stat = line.add_component<inventory>();
    stat.inventory_name = row.stat;
    stat.weapon_number = weapon;
    stat.upgrade_prices = *row.prices;
    stat.final_value = highest_level(*row.prices);
    stat.bar_image = Ref<Image>(&level_bar(line, anchor::bottom_left, {24, 22}, {200, 28}, stat.final_value));
    stat.not_enough_coinobj = menu.nec_panel;
    // The price stands beside the button, clear of the bar: at the top level the button goes and
    // the price label reads "UPGRADED".
    Text& price =
        label(line, "price", "", anchor::right, {-276, 0}, {120, 60}, 34, palette::accent, TextAlign::Right);
    price.bold = true;
    stat.upgrade_price_text = Ref<Text>(&price);
    stat.upgrade_btn = ObjectRef(&button(line, "buy", "UPGRADE", anchor::right, {-16, 0}, {240, 100},
                                         call(stat, &inventory::upgrade_pressed))
                                      .object());
}

SceneObject& build_upgrade_panel(SceneObject& canvas, const GameConfig& config, main_menu_1& menu,
                                 SceneObject& weapon_panel) {
    Scene& scene = canvas.scene();
    SceneObject& camera = menu_camera(scene);
    SceneObject& root = stretched(canvas, "weapons_upgrade");
    weapons_upgrade& panel = root.add_component<weapons_upgrade>();
    label(root, "title", "UPGRADES", anchor::top, {0, -30}, {500, 70}, 56, palette::accent).bold = true;
    coin_balance(root);
    button(root, "back", "BACK", anchor::top_left, {24, -24}, {180, 96},
           call(panel, &weapons_upgrade::back_pressed), palette::panel_light, palette::text);
    panel.guns.assign(config.weapons.size() + 1, ObjectRef());
    for (const WeaponConfig& weapon : config.weapons) {
        SceneObject& view = stretched(root, "weapon_" + std::to_string(weapon.number));
        label(view, "name", weapon.stats.display_name, anchor::left, {60, 200}, {460, 60}, 40, palette::text,
              TextAlign::Left)
            .bold = true;
        Weapon& model = stand_model(scene, camera, weapon.stats, kUpgradeModel,
                                    "upgrade_model_" + std::to_string(weapon.number));
        weapon_card_model& shown = view.add_component<weapon_card_model>();
        shown.model = ObjectRef(&model.object());
        // Between the weapon's name and its stats line.
        shown.frame = ObjectRef(&node(view, "model_frame", anchor::left, {60, 30}, {460, 250}));
        shown.distance = kModelDistance;
        weapon_stats_text& stats = view.add_component<weapon_stats_text>();
        stats.weapon_number = weapon.number;
        stats.weapon = Ref<Weapon>(&model);
        stats.upgrade_limits = limits_of(config.armory);
        stats.text = Ref<Text>(&label(view, "stats", "", anchor::left, {60, -140}, {460, 36}, 24,
                                      palette::muted, TextAlign::Left));
        float y = 150;
        for (const StatRow& row : stat_rows(config.armory)) {
            upgrade_row(view, row, weapon.number, y, menu);
            y -= 140;
        }
        view.set_active(false);
        panel.guns[static_cast<size_t>(weapon.number)] = ObjectRef(&view);
    }
    panel.weapons_selection_panel = ObjectRef(&weapon_panel);
    root.set_active(false);
    return root;
}

}  // namespace

SceneObject& build_armory_panels(SceneObject& canvas, const GameConfig& config, main_menu_1& menu) {
    SceneObject& weapon_panel = build_weapon_panel(canvas, config, menu);
    SceneObject& upgrade_panel = build_upgrade_panel(canvas, config, menu, weapon_panel);
    if (auto* seller = weapon_panel.get_component<weapon_selection>())
        seller->upgrade_panel = ObjectRef(&upgrade_panel);
    if (canvas.world().development_build())
        canvas.scene()
            .create_object("test_weapon_selection")
            .add_component<test_weapon_selection>()
            .weapon_sel_menu = ObjectRef(&weapon_panel);
    menu.Weapon_Selection = ObjectRef(&weapon_panel);
    menu.Weapon_Upgrade_panel = ObjectRef(&upgrade_panel);
    return weapon_panel;
}

}  // namespace holdout
