// The menu scene: the main panel and every panel it switches to, the exit prompt, the share
// panel and the loading panel. The mission selection, the armory and the store add their
// panels through their own builders.

#include <algorithm>

#include "audio_language/accessible_name.h"
#include "audio_language/fix3d_text_cs.h"
#include "audio_language/langauge_changer_ui_text.h"
#include "audio_language/language_bg.h"
#include "audio_language/language_changer_manager.h"
#include "hud/rate_us_panel.h"
#include "hud/reward_coins.h"
#include "hud/reward_video_interface.h"
#include "hud/share.h"
#include "hud/show_values.h"
#include "hud/sprite_switch.h"
#include "level/game_manager.h"
#include "menus/armory_swipe_area.h"
#include "menus/language_apply.h"
#include "menus/main_menu_1.h"
#include "menus/menu_back_key.h"
#include "menus/pvp_mode.h"
#include "menus/right_to_left_mirror.h"
#include "menus/weapon_selection.h"
#include "platform/engine/mesh.h"
#include "platform/engine/world.h"
#include "platform/services/set_language.h"
#include "progress/object_names.h"
#include "progress/prefs_keys.h"
#include "progress/stored_counts.h"
#include "scenes/ads_object.h"
#include "scenes/control_settings_panel.h"
#include "scenes/game_scenes.h"
#include "scenes/language_choice.h"
#include "scenes/loading_panel.h"
#include "scenes/menu_armory.h"
#include "scenes/menu_item_store.h"
#include "scenes/menu_level_selection.h"
#include "scenes/panel_animations.h"
#include "scenes/promotion_panels.h"
#include "scenes/scene_audio.h"
#include "scenes/ui_builder.h"

namespace holdout {

namespace {

using namespace ui;

constexpr Vec2 kWideButton{300, 104};
constexpr Vec2 kSquareButton{150, 110};

// A full-screen panel on its own canvas, with the menu's backdrop and a title.
SceneObject& menu_page(Scene& scene, const std::string& name, int sort_order, const std::string& title) {
    SceneObject& page = canvas(scene, name, sort_order);
    image(stretched(page, "backdrop"), palette::backdrop);
    image(stretched(page, "glow"), Color::rgba(60, 70, 50, 110), "ui/fade_down");
    // Clear of the back button at the top left, and of the coin balance opposite it.
    Text& heading = label(page, "title", title, anchor::top, {0, -40}, {820, 80}, 60, palette::accent);
    heading.bold = true;
    return page;
}

// A dimmed canvas over the others with a centred window.
SceneObject& prompt(Scene& scene, const std::string& name, int sort_order, Vec2 size,
                    const std::string& title, SceneObject*& window) {
    SceneObject& panel = canvas(scene, name, sort_order);
    image(stretched(panel, "shade"), palette::shade);
    SceneObject& w = ui::panel(panel, "window", anchor::center, {0, 0}, size);
    Text& heading = label(w, "title", title, anchor::top, {0, -44}, {size.x - 40, 60}, 42, palette::accent);
    heading.bold = true;
    window = &w;
    return panel;
}

Button& back_button(SceneObject& page, std::function<void()> on_click) {
    return button(page, "back", "BACK", anchor::top_left, {24, -24}, {180, 96}, std::move(on_click),
                  palette::panel_light, palette::text);
}

// Wide enough for the testing balance of a development build, 999999, beside a caption in any
// language.
void coin_balance(SceneObject& page) {
    SceneObject& coins = ui::panel(page, "coins", anchor::top_right, {-24, -24}, {270, 64}, palette::shade);
    label(coins, "caption", "COINS", anchor::left, {16, 0}, {84, 40}, 20, palette::muted, TextAlign::Left);
    show_values& balance = coins.add_component<show_values>();
    balance.type = value_type::coins;
    balance.text = Ref<Text>(&label(coins, "value", "0", anchor::right, {-16, 0}, {150, 48}, 32,
                                    palette::accent, TextAlign::Right));
    balance.text->bold = true;
}

Button& secondary(SceneObject& parent, const std::string& name, const std::string& caption, Vec2 position,
                  Vec2 size, std::function<void()> on_click) {
    return button(parent, name, caption, anchor::bottom, position, size, std::move(on_click),
                  palette::panel_light, palette::text);
}

SceneObject& build_main_panel(Scene& scene, main_menu_1& menu) {
    SceneObject& panel = canvas(scene, "main_menu_panel", 1);
    // Below the promotion banner's strip along the top edge, and between the language button
    // and the coin balance.
    Text& title = label(panel, "title", "HOLDOUT", anchor::top, {0, -84}, {680, 112}, 110, palette::accent);
    title.bold = true;
    label(panel, "tagline", "Hold the line. Survive every wave.", anchor::top, {0, -200}, {1000, 40}, 28,
          palette::muted);
    coin_balance(panel);
    button(panel, "language", "LANGUAGE", anchor::top_left, {24, -24}, {220, 64},
           call(menu, &main_menu_1::language_change), palette::panel_light, palette::text);
    Text& next = label(panel, "next_mission", "", anchor::center, {0, 75}, {600, 36}, 26, palette::muted);
    Langauge_Changer_UI_Text::show_line(
        next, "Mission {}",
        {std::to_string(std::max(1, read_count(panel.world().prefs(), counts::kLevelsUnlocked)))});

    button(panel, "play", "PLAY", anchor::center, {0, -5}, {380, 116},
           call(menu, &main_menu_1::play_btn_presssed));
    secondary(panel, "settings", "SETTINGS", {-330, 160}, kWideButton,
              call(menu, &main_menu_1::setting_btn_pressed));
    secondary(panel, "store", "STORE", {0, 160}, kWideButton, call(menu, &main_menu_1::store_open, 0));
    Ref<main_menu_1> controller(&menu);
    secondary(panel, "armory", "ARMORY", {330, 160}, kWideButton, [controller] {
        // The armory's own panel opens from here once it is part of the scene.
        if (main_menu_1* m = controller.get(); m && m->Weapon_Selection.exists()) {
            // The armory's "fight" plays the next mission, as the level grid's newest level would.
            GameManager::level_no = std::max(1, read_count(m->world().prefs(), counts::kLevelsUnlocked));
            set_active(m->main_menu_panel, false);
            set_active(m->Weapon_Selection, true);
            if (SceneObject* camera = m->world().main_camera()) camera->send_message("Click", {}, false);
        }
    });

    const float step = kSquareButton.x + 24;
    struct Small {
        const char* name;
        const char* caption;
        void (main_menu_1::*handler)();
    };
    const Small row[] = {
        {"more_games", "MORE", &main_menu_1::more_game_pressed},
        {"privacy", "PRIVACY", &main_menu_1::privacy_btn},
        {"rate", "RATE", &main_menu_1::rate_us_btn_pressed},
        {"share", "SHARE", &main_menu_1::share_game},
        {"exit", "EXIT", &main_menu_1::exit},
    };
    float x = -step * static_cast<float>(std::size(row) - 1) / 2;
    for (const Small& s : row) {
        Button& b = secondary(panel, s.name, s.caption, {x, 30}, kSquareButton, call(menu, s.handler));
        if (std::string_view(s.name) == "exit") b.object().get_component<Image>()->color = palette::danger;
        x += step;
    }
    return panel;
}

// A switch with two icons: a filled dot while on, a ring while switched off.
void audio_switch(SceneObject& parent, const std::string& name, const std::string& caption, Vec2 position,
                  std::string_view key, main_menu_1& menu, void (main_menu_1::*toggle)(ObjectRef)) {
    Button& b = button(parent, name, "", anchor::center, position, {300, 120}, nullptr, palette::panel_light);
    SceneObject& o = b.object();
    label(o, "caption", caption, anchor::left, {100, 18}, {180, 44}, 32, palette::text, TextAlign::Left)
        .bold = true;
    const bool off = o.world().prefs().get_string(key) == keys::kMuted;
    Text& state = label(o, "state", off ? "OFF" : "ON", anchor::left, {100, -24}, {180, 36}, 24,
                        palette::muted, TextAlign::Left);
    SceneObject& icon = node(o, "icon", anchor::left, {24, 0}, {60, 60});
    Image& icon_image = image(icon, palette::accent, off ? "ui/ring" : "ui/circle");
    icon_image.raycast_target = false;
    sprite_switch& swap = o.add_component<sprite_switch>();
    swap.image_1 = "ui/circle";
    swap.image_2 = "ui/ring";
    swap.image_com = Ref<Image>(&icon_image);

    Ref<main_menu_1> controller(&menu);
    ObjectRef self(&o);
    Ref<Text> state_text(&state);
    const std::string stored(key);
    b.on_click.add_listener([controller, toggle, self, state_text, stored] {
        main_menu_1* m = controller.get();
        if (!m) return;
        (m->*toggle)(self);
        if (Text* t = state_text.get())
            Langauge_Changer_UI_Text::show_key(
                *t, m->world().prefs().get_string(stored) == keys::kMuted ? "OFF" : "ON");
    });
}

SceneObject& build_settings_panel(Scene& scene, main_menu_1& menu) {
    SceneObject& page = menu_page(scene, "setting_menu_panel", 2, "SETTINGS");
    back_button(page, call(menu, &main_menu_1::back_of_setting_pressed));
    audio_switch(page, "music", "MUSIC", {-200, 170}, keys::kMusic, menu, &main_menu_1::music_clicked);
    audio_switch(page, "sound", "SOUND", {200, 170}, keys::kSound, menu, &main_menu_1::sound_clicked);
    build_control_settings(page, {0, -110}, {});
    page.set_active(false);
    return page;
}

constexpr Vec2 kLanguageCard{300, 150};

// A slot of the carousel: where an entry slides to, and how large it stands there.
ObjectRef carousel_slot(SceneObject& carousel, const std::string& name, float x, float scale) {
    SceneObject& slot = node(carousel, name, anchor::center, {x, 0}, kLanguageCard);
    slot.set_local_scale({scale, scale, 1.f});
    return ObjectRef(&slot);
}

// A language's own name, which reads the same in every language.
SceneObject& language_entry(SceneObject& carousel, int id) {
    const std::string own_name(kLanguages[id].own_name);
    SceneObject& entry = ui::panel(carousel, "language_" + std::to_string(id), anchor::center, {0, 0},
                                   kLanguageCard, palette::panel_light);
    Text& name =
        label(entry, "name", own_name, anchor::center, {0, 0}, {kLanguageCard.x - 20, 70}, 44, palette::text);
    keep_words(name).bold = true;
    if (id == Language_Changer_Manager::kRightToLeftLanguage)
        name.object().add_component<Fix3dTextCS>().text = own_name;
    // A filled dot on the current language's entry, a ring on the others.
    SceneObject& mark = node(entry, "mark", anchor::top_left, {12, -12}, {30, 30});
    image(mark, palette::accent, "ui/ring").raycast_target = false;
    mark.add_component<SetLanguage>().language = std::string(kLanguages[id].name);
    languageBG& background = mark.add_component<languageBG>();
    background.selected = "ui/circle";
    background.UnSelected = "ui/ring";
    entry.add_component<language_apply>().language_id = id;
    return entry;
}

void build_language_carousel(SceneObject& page) {
    SceneObject& carousel = node(page, "carousel", anchor::center, {0, -20}, {1000, 360});
    pvpMode& choice = carousel.add_component<pvpMode>();
    choice.hopeLeftImage = carousel_slot(carousel, "slot_far_left", -560, 0.5f);
    choice.leftImage = carousel_slot(carousel, "slot_left", -330, 0.75f);
    choice.centerImage = carousel_slot(carousel, "slot_center", 0, 1.f);
    choice.rightImage = carousel_slot(carousel, "slot_right", 330, 0.75f);
    choice.hopeRightImage = carousel_slot(carousel, "slot_far_right", 560, 0.5f);
    choice.Selected = {242, 169, 0, 255};
    choice.UnSelected = {160, 166, 150, 255};
    choice.map.emplace_back();
    for (int id = 1; id < static_cast<int>(kLanguages.size()); ++id)
        choice.map.emplace_back(&language_entry(carousel, id));
    Button& previous = button(carousel, "previous", "<", anchor::bottom, {-120, -40}, {140, 100},
                              call(choice, &pvpMode::PreMap), palette::panel_light, palette::text);
    AccessibleName::give(previous.object(), "Previous language");
    Button& next = button(carousel, "next", ">", anchor::bottom, {120, -40}, {140, 100},
                          call(choice, &pvpMode::NextMap), palette::panel_light, palette::text);
    AccessibleName::give(next.object(), "Next language");
    RightToLeftMirror& arrows = carousel.add_component<RightToLeftMirror>();
    arrows.controls = {ObjectRef(&previous.object()), ObjectRef(&next.object())};
    arrows.turn_glyphs = true;
}

SceneObject& build_languages_panel(Scene& scene, main_menu_1& menu) {
    SceneObject& page = menu_page(scene, "languages_panel", 2, "LANGUAGE");
    back_button(page, call(menu, &main_menu_1::language_has_been_changed));
    build_language_carousel(page);
    page.set_active(false);
    return page;
}

// The carousel also reads the armory's sideways swipes into its previous and next weapon.
void connect_armory_swipes(const main_menu_1& menu) {
    SceneObject* languages = menu.languages_panel.get();
    SceneObject* armory = menu.Weapon_Selection.get();
    if (!languages || !armory) return;
    auto* carousel = languages->get_component_in_children<pvpMode>(true);
    auto* swipes = armory->get_component<ArmorySwipeArea>();
    if (!carousel || !swipes) return;
    carousel->Weapon_Selection = Ref<weapon_selection>(armory->get_component<weapon_selection>());
    swipes->carousel = Ref<pvpMode>(carousel);
}

SceneObject& build_reward_panel(Scene& scene, main_menu_1& menu) {
    SceneObject* w = nullptr;
    SceneObject& panel = prompt(scene, "reward_panel", 50, {620, 400}, "REWARD", w);
    label(*w, "line", "", anchor::center, {0, 10}, {560, 60}, 34, palette::text).bold = true;
    button(*w, "ok", "OK", anchor::bottom, {0, 40}, {260, 100}, call(menu, &main_menu_1::close_reward_panel));
    animate::fade_in(*w);
    panel.set_active(false);
    return panel;
}

// Announces a mission unlocked by a video over the page the player was on, and brings that page
// back on OK: the player returns to the level selection, with the new mission open.
SceneObject& build_unlock_reward_panel(Scene& scene, const main_menu_1& menu) {
    SceneObject* w = nullptr;
    SceneObject& panel = prompt(scene, "unlock_reward_panel", 50, {620, 400}, "REWARD", w);
    label(*w, "line", "A new mission is open.", anchor::center, {0, 10}, {560, 60}, 34, palette::text).bold =
        true;
    reward_coins& cover = panel.add_component<reward_coins>();
    cover.main_menu_panel = menu.main_menu_panel;
    cover.setting_menu_panel = menu.setting_menu_panel;
    cover.level_selection_panel = menu.level_selection_panel;
    cover.character_Selection = menu.Weapon_Selection;
    button(*w, "ok", "OK", anchor::bottom, {0, 40}, {260, 100}, call(cover, &reward_coins::ok_pressed));
    animate::fade_in(*w);
    panel.set_active(false);
    return panel;
}

reward_video_interface* video_offer_at(Scene& scene, std::string_view path) {
    SceneObject* offer = scene.find(path);
    return offer ? offer->get_component<reward_video_interface>() : nullptr;
}

// The coin gift is told by the menu's reward panel, the unlocked mission by its own.
void announce_video_rewards(Scene& scene, const main_menu_1& menu) {
    if (reward_video_interface* gift = video_offer_at(scene, "nec_panel/window/get_coins")) {
        gift->panel_to_enable_for_reward = menu.reward_panel;
        if (SceneObject* line = scene.find("reward_panel/window/line"))
            gift->coins_text = Ref<Text>(line->get_component<Text>());
    }
    if (reward_video_interface* unlock =
            video_offer_at(scene, "menu_canvas/level_selection_panel/unlock_next"))
        unlock->panel_to_enable_for_reward = ObjectRef(&build_unlock_reward_panel(scene, menu));
}

// The exit prompt, with the one-time question whether the player wants to rate the game.
SceneObject& build_exit_prompt(Scene& scene, main_menu_1& menu, SceneObject& main_panel) {
    SceneObject* w = nullptr;
    SceneObject& panel = prompt(scene, std::string(names::kExitPrompt), 60, {760, 460}, "LEAVE HOLDOUT?", w);
    animate::pop_up(*w);
    rate_us_panel& buttons = panel.add_component<rate_us_panel>();
    buttons.mainmenuPanel = ObjectRef(&main_panel);
    label(*w, "line", "Your progress is saved.", anchor::center, {0, 60}, {680, 40}, 28, palette::text);
    button(*w, "yes", "QUIT", anchor::bottom, {-230, 50}, {200, 100},
           call(buttons, &rate_us_panel::YesPressed), palette::danger, palette::text);
    button(*w, "no", "STAY", anchor::bottom, {0, 50}, {200, 100}, call(buttons, &rate_us_panel::NoPressed));
    button(*w, "rate", "RATE US", anchor::bottom, {230, 50}, {200, 100},
           call(menu, &main_menu_1::rate_us_btn_pressed), palette::panel_light, palette::text);

    SceneObject& question = ui::panel(*w, "want_to_rate", anchor::center, {0, 0}, {760, 460}, palette::panel);
    label(question, "title", "ENJOYING HOLDOUT?", anchor::top, {0, -44}, {720, 60}, 42, palette::accent)
        .bold = true;
    label(question, "line", "Would you rate it in the store?", anchor::center, {0, 40}, {680, 40}, 28,
          palette::text);
    button(question, "yes", "YES", anchor::bottom, {-150, 50}, {260, 100},
           call(menu, &main_menu_1::yes_or_no, 1));
    button(question, "no", "NO, QUIT", anchor::bottom, {150, 50}, {260, 100},
           call(menu, &main_menu_1::yes_or_no, 0), palette::panel_light, palette::text);
    // Asked until answered; the answer is stored.
    question.set_active(scene.world().prefs().get_int(keys::kYesNoRateUs, -1) == -1);
    menu.want_to_rate = ObjectRef(&question);
    panel.set_active(false);
    return panel;
}

SceneObject& build_share_panel(Scene& scene, main_menu_1& menu) {
    SceneObject* w = nullptr;
    SceneObject& panel = prompt(scene, "share_panel", 60, {700, 420}, "SHARE HOLDOUT", w);
    label(*w, "line", "Invite a friend to hold the line.", anchor::center, {0, 50}, {640, 40}, 28,
          palette::text);
    button(*w, "share", "SHARE", anchor::bottom, {-150, 50}, {260, 100},
           call(menu, &main_menu_1::share_game));
    button(*w, "close", "QUIT", anchor::bottom, {150, 50}, {260, 100},
           call(menu, &main_menu_1::share_close_main_menu_pressed), palette::panel_light, palette::text);
    panel.set_active(false);
    return panel;
}

// Where a share went, shown over the menu for a moment.
Share& build_share(SceneObject& controller, const GameConfig& config, Scene& scene) {
    Share& share = controller.add_component<Share>();
    share.title = config.links.share_title;
    SceneObject& notices = canvas(scene, "share_notice", 80);
    Text& line = label(notices, "line", "", anchor::bottom, {0, 150}, {1000, 44}, 26, palette::text);
    line.raycast_target = false;
    line.object().set_active(false);
    share.notice = Ref<Text>(&line);
    return share;
}

ObjectRef child(SceneObject& parent, std::string_view path) {
    return ObjectRef(parent.find(path));
}

// The main panel's row of large buttons, without those whose panels are not part of the scene,
// spread evenly about the middle.
void arrange_panel_buttons(SceneObject& main_panel, const main_menu_1& menu) {
    if (!menu.store_panel.exists()) set_active(child(main_panel, "store"), false);
    if (!menu.Weapon_Selection.exists()) set_active(child(main_panel, "armory"), false);
    std::vector<RectTransform*> shown;
    for (const char* name : {"settings", "store", "armory"})
        if (SceneObject* b = main_panel.find(name); b && b->active_self())
            shown.push_back(b->get_component<RectTransform>());
    const float spacing = kWideButton.x + 30;
    for (size_t i = 0; i < shown.size(); ++i)
        shown[i]->anchored_position.x =
            (static_cast<float>(i) - static_cast<float>(shown.size() - 1) / 2) * spacing;
}

// Overlays first, then the panels they lie over; the main panel's way back is the exit prompt.
void bind_back_key(SceneObject& controller, const main_menu_1& menu) {
    MenuBackKey& keys = controller.add_component<MenuBackKey>();
    auto bind = [&](const ObjectRef& panel, std::string_view back) {
        if (SceneObject* p = panel.get()) keys.bindings.push_back({panel, child(*p, back)});
    };
    // The rate question lies inside the exit prompt: the key stays in the menu, it never quits.
    bind(menu.rate_us_panel, "window/no");
    bind(menu.reward_panel, "window/ok");
    bind(menu.nec_panel, "window/ok");
    bind(menu.store_panel, "window/back");
    bind(menu.setting_menu_panel, "back");
    bind(menu.languages_panel, "back");
    bind(menu.level_selection_panel, "back");
    bind(menu.Weapon_Upgrade_panel, "back");
    bind(menu.Weapon_Selection, "back");
    bind(menu.main_menu_panel, "exit");
}

}  // namespace

void build_main_menu_scene(Scene& scene, const GameConfig& config) {
    add_language_manager(scene);  // before the labels it translates
    build_audio_switches(scene);
    build_ads_object(scene, config);  // kept from the boot scene; made here when a run starts here
    build_menu_music(scene);
    // The backdrop is the camera's clear colour: the armory's weapon models stand in front of it.
    build_main_camera(scene).add_component<Camera>().clear_color = palette::backdrop;
    SceneObject& background = canvas(scene, "background", 0);
    image(stretched(background, "glow"), Color::rgba(60, 70, 50, 110), "ui/fade_down");

    SceneObject& controller = scene.create_object("menu_controller");
    add_links(controller, config.links);
    main_menu_1& menu = controller.add_component<main_menu_1>();
    build_share(controller, config, scene);

    SceneObject& main_panel = build_main_panel(scene, menu);
    menu.main_menu_panel = ObjectRef(&main_panel);
    menu.setting_menu_panel = ObjectRef(&build_settings_panel(scene, menu));
    menu.languages_panel = ObjectRef(&build_languages_panel(scene, menu));
    SceneObject& menu_canvas = canvas(scene, "menu_canvas", 1);
    menu.level_selection_panel = ObjectRef(&build_level_selection_panel(menu_canvas, config, menu));
    menu.reward_panel = ObjectRef(&build_reward_panel(scene, menu));
    menu.rate_us_panel = ObjectRef(&build_exit_prompt(scene, menu, main_panel));
    menu.share_panel = ObjectRef(&build_share_panel(scene, menu));
    ItemStorePanels store = build_item_store_panel(scene, config, menu);
    menu.store_panel = store.store;
    menu.nec_panel = store.nec;
    build_armory_panels(canvas(scene, "armory", 1), config, menu);
    connect_armory_swipes(menu);
    announce_video_rewards(scene, menu);

    loading_text& loader = build_loading_panel(
        scene, {menu.main_menu_panel, menu.setting_menu_panel, menu.level_selection_panel,
                menu.Weapon_Selection, menu.Weapon_Upgrade_panel, menu.store_panel, menu.nec_panel});
    menu.loading_panel = ObjectRef(&loader.object());
    // The armory's FIGHT goes through the loading panel, which is built after the panels it covers.
    if (SceneObject* armory = menu.Weapon_Selection.get())
        if (auto* weapons = armory->get_component<weapon_selection>())
            weapons->loading_panel = menu.loading_panel;
    if (store_selection* shop = store.shop.get()) shop->loading_panel = menu.loading_panel;
    bind_back_key(controller, menu);
    build_promotion_tile(main_panel, config, anchor::right, {-110, 40});
    custom_banner_timer& banner = build_promotion_banner(scene, config, 4.f);
    add_banner_policy(menu.main_menu_panel, banner, BANNEROPTION::ShowBanner, MainMenuBanner);
    // The main panel keeps the top strip free for it, the armory the bottom one; the other pages
    // fill the screen.
    for (const ObjectRef& page : {menu.store_panel, menu.nec_panel, menu.level_selection_panel,
                                  menu.setting_menu_panel, menu.languages_panel})
        keep_banner_off(banner, page);
    for (const ObjectRef& page : {menu.Weapon_Selection, menu.Weapon_Upgrade_panel})
        add_banner_spot(banner, page, anchor::bottom, kBannerAtBottom);
    build_promotion_interstitial(scene, config);
    add_server_calling(scene);
    // A main-panel button whose panel is not part of the scene would do nothing: it is hidden.
    arrange_panel_buttons(main_panel, menu);
}

}  // namespace holdout
