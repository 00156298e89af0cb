#include "menus/main_menu_1.h"

#include "level/game_manager.h"
#include "menus/level_unlocked_handler.h"
#include "audio_language/game_manager1.h"
#include "platform/engine/world.h"
#include "progress/object_names.h"
#include "progress/prefs_defaults.h"
#include "progress/prefs_keys.h"
#include "progress/stored_counts.h"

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

void main_menu_1::play_btn_presssed() {
    set_active(main_menu_panel, false);
    set_active(level_selection_panel, true);
    click();
}

void main_menu_1::back_of_level_selection_pressed() {
    set_active(level_selection_panel, false);
    set_active(main_menu_panel, true);
    click();
}

void main_menu_1::LevelButtonPressed(ObjectRef PrButton) {
    SceneObject* button = PrButton.get();
    if (!button) return;
    if (auto* handler = button->get_component<LevelUnlockedHandler>()) level_btn_pressed(handler->MyLevel);
}

void main_menu_1::LockButtonPressed() {
    if (auto* camera = world().main_camera()) camera->send_message("LockButton", {}, false);
}

void main_menu_1::level_btn_pressed(int level_no_pressed) {
    level_no = level_no_pressed;
    GameManager::level_no = level_no_pressed;
    set_active(level_selection_panel, false);
    set_active(loading_panel, true);
    if (auto* panel = loading_panel.get()) panel->send_message("start_loading", std::string("1"));
    click();
}

void main_menu_1::click() {
    if (auto* camera = world().main_camera()) camera->send_message("Click", {}, false);
}

bool main_menu_1::receive_message(std::string_view name, const MessageArg& arg) {
    static const auto table = MessageTable<main_menu_1>()
                                  .on("play_btn_presssed", &main_menu_1::play_btn_presssed)
                                  .on("back_of_level_selection_pressed", &main_menu_1::back_of_level_selection_pressed)
                                  .on("level_btn_pressed", &main_menu_1::level_btn_pressed)
                                  .on("LevelButtonPressed", &main_menu_1::LevelButtonPressed)
                                  .on("LockButtonPressed", &main_menu_1::LockButtonPressed);
    return table.dispatch(*this, name, arg);
}

}  // namespace holdout
