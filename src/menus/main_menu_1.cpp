#include "menus/main_menu_1.h"

#include "level/game_manager.h"
#include "audio_language/game_manager1.h"
#include "platform/engine/world.h"
#include "progress/object_names.h"
#include "progress/prefs_defaults.h"
#include "progress/prefs_keys.h"
#include "progress/stored_counts.h"
#include "menus/store_selection.h"

namespace holdout {

void main_menu_1::awake() { instance = Ref<main_menu_1>(this); }

void main_menu_1::start() {
    PrefsStore& prefs = world().prefs();
    ads_obj = world().find_with_tag(tags::kAdsObj);
    isMusicMute = prefs.get_string(keys::kMusic) == keys::kMuted;
    isSoundMute = prefs.get_string(keys::kSound) == keys::kMuted;
    ensure_int(prefs, keys::kLevelsUnlocked, 1);
    levels_unlocked = read_count(prefs, counts::kLevelsUnlocked);
    if (GameManager1::make_weapon_selection) {
        GameManager1::make_weapon_selection = false;
        set_active(main_menu_panel, false);
        set_active(level_selection_panel, true);
    } else {
        ensure_int(prefs, keys::kLanguageSelected, 1);
        set_active(languages_panel, false);
        set_active(main_menu_panel, true);
    }
}

void main_menu_1::level_btn_pressed(int level_no_pressed) {
    level_no = level_no_pressed;
    GameManager::level_no = level_no_pressed;
    set_active(level_selection_panel, false);
    set_active(loading_panel, true);
    if (auto* panel = loading_panel.get()) panel->send_message("start_loading", std::string("1"));
    click();
}

void main_menu_1::store_open(int i) {
    SceneObject* panel = store_panel.get();
    store_selection* shop = panel ? panel->get_component<store_selection>() : nullptr;
    const bool was_open = panel && panel->active_in_hierarchy();
    if (shop) shop->active_panel_no = i;
    set_active(store_panel, true);
    // A store already showing turns to the page asked for.
    if (shop && was_open) shop->open_page(i);
    cover_panels({&main_menu_panel, &setting_menu_panel, &level_selection_panel, &Weapon_Selection,
                  &Weapon_Upgrade_panel, &nec_panel},
                 tags::kStore);
    click();
}

void main_menu_1::nec_open() {
    set_active(nec_panel, true);
    cover_panels({&main_menu_panel, &setting_menu_panel, &level_selection_panel, &Weapon_Selection,
                  &Weapon_Upgrade_panel, &store_panel},
                 tags::kNec);
    click();
}

void main_menu_1::cover_panels(std::initializer_list<const ObjectRef*> panels, std::string_view tag) {
    for (const ObjectRef* ref : panels) {
        SceneObject* panel = ref->get();
        if (!panel || !panel->active_in_hierarchy()) continue;
        if (SceneObject* receiver = world().find_with_tag(tag).get()) receiver->send_message("set_prev_panel", *ref);
        panel->set_active(false);
    }
}

void main_menu_1::click() {
    if (auto* camera = world().main_camera()) camera->send_message("Click", {}, false);
}

bool main_menu_1::receive_message(std::string_view name, const MessageArg& arg) {
    static const auto table = MessageTable<main_menu_1>()
                                  .on("level_btn_pressed", &main_menu_1::level_btn_pressed)
                                  .on("store_open", &main_menu_1::store_open)
                                  .on("nec_open", &main_menu_1::nec_open);
    return table.dispatch(*this, name, arg);
}

}  // namespace holdout
