/*
 * Runs the main menu by showing one panel and hiding another in answer to button messages. On
 * start it reads the mute settings and level count and picks the first panel. Choosing a level
 * hands its number to GameManager and starts the loading panel; the store and nec panels cover
 * whatever is showing and are told what they covered. Settings go to prefs, with mute states
 * copied to GameManager1 as well. Most handlers send the camera a "Click".
 */
#include "menus/main_menu_1.h"

#include "ads/ad_requests.h"
#include "ads/links.h"
#include "audio_language/game_manager1.h"
#include "audio_language/language_changer_manager.h"
#include "hud/share.h"
#include "hud/show_values.h"
#include "level/game_manager.h"
#include "menus/level_unlocked_handler.h"
#include "platform/engine/world.h"
#include "progress/object_names.h"
#include "progress/prefs_defaults.h"
#include "progress/prefs_keys.h"
#include "progress/stored_counts.h"

namespace holdout {

void main_menu_1::awake() {
    instance = Ref<main_menu_1>(this);
}

void main_menu_1::start() {
    PrefsStore& prefs = world().prefs();
    ads_obj = world().find_with_tag(tags::kAdsObj);
    // Text other than kMuted leaves music on, and the same rule holds for sound.
    isMusicMute = prefs.get_string(keys::kMusic) == keys::kMuted;
    isSoundMute = prefs.get_string(keys::kSound) == keys::kMuted;
    // Gives a new player level 1 before the count is read below.
    ensure_int(prefs, keys::kLevelsUnlocked, 1);
    levels_unlocked = read_count(prefs, counts::kLevelsUnlocked);
    if (GameManager1::make_weapon_selection) {
        // The request is used up here, so the next start of the menu opens the main panel unless
        // it is set again.
        GameManager1::make_weapon_selection = false;
        set_active(main_menu_panel, false);
        set_active(level_selection_panel, true);
    } else {
        // Once the first choice is stored, later starts skip this branch and keep the player's
        // language.
        if (!prefs.has_key(keys::kLanguageSelected)) {
            // The table was loaded for "no choice yet"; it must follow the first choice at once.
            prefs.set_int(keys::kLanguageSelected, 1);
            if (Language_Changer_Manager* texts = Language_Changer_Manager::Instance())
                texts->language_has_been_changed();
        }
        set_active(languages_panel, false);
        set_active(main_menu_panel, true);
    }
    show_values::refresh_all(world());
}

void main_menu_1::click() {
    if (SceneObject* camera = world().main_camera()) camera->send_message("Click", {}, false);
}

void main_menu_1::show_only(const ObjectRef& hide, const ObjectRef& show) {
    set_active(hide, false);
    set_active(show, true);
}

void main_menu_1::play_btn_presssed() {
    show_only(main_menu_panel, level_selection_panel);
    click();
}

void main_menu_1::setting_btn_pressed() {
    show_ad_with_date_checker(SettingsInterstitial);
    show_only(main_menu_panel, setting_menu_panel);
    click();
}

void main_menu_1::back_of_setting_pressed() {
    show_only(setting_menu_panel, main_menu_panel);
    click();
}

void main_menu_1::back_of_level_selection_pressed() {
    show_only(level_selection_panel, main_menu_panel);
    click();
}

// Takes the level from the button's own handler, where the level grid wrote it; a button without a
// handler does nothing.
void main_menu_1::LevelButtonPressed(ObjectRef PrButton) {
    SceneObject* button = PrButton.get();
    if (!button) return;
    if (auto* handler = button->get_component<LevelUnlockedHandler>()) level_btn_pressed(handler->MyLevel);
}

void main_menu_1::level_btn_pressed(int level_no_pressed) {
    level_no = level_no_pressed;
    // Set before loading begins; being static, it does not depend on this menu object still
    // existing once the scene changes.
    GameManager::level_no = level_no_pressed;
    show_only(level_selection_panel, loading_panel);
    // Sent after show_only has activated the panel, since an inactive object takes no messages.
    // The text is the name of the scene to load.
    if (SceneObject* panel = loading_panel.get()) panel->send_message("start_loading", std::string("1"));
    click();
}

// A locked level gives feedback through the camera and leaves the panels as they are.
void main_menu_1::LockButtonPressed() {
    if (SceneObject* camera = world().main_camera()) camera->send_message("LockButton", {}, false);
}

void main_menu_1::language_change() {
    show_only(main_menu_panel, languages_panel);
    click();
}

// Stores the choice and then closes the panel, whereas language_has_been_changed closes it without
// selecting anything.
void main_menu_1::language_selection_panel(int lang_id) {
    Language_Changer_Manager::select_language(world(), lang_id);
    show_only(languages_panel, main_menu_panel);
    click();
}

void main_menu_1::language_has_been_changed() {
    show_only(languages_panel, main_menu_panel);
    click();
}

// Puts `cover` on top and hides the listed panels that are showing. The object tagged `tag` is
// sent each of these as "set_prev_panel" first; without such an object they are hidden all the
// same.
void main_menu_1::cover_panels(const ObjectRef& cover, std::string_view tag,
                               std::initializer_list<const ObjectRef*> panels) {
    set_active(cover, true);
    for (const ObjectRef* panel : panels) {
        SceneObject* o = panel->get();
        // Panels already hidden are skipped, so the receiver hears just of those that were
        // switched on.
        if (!o || !o->active_self()) continue;
        if (SceneObject* receiver = world().find_with_tag(tag).get())
            receiver->send_message("set_prev_panel", *panel);
        o->set_active(false);
    }
}

void main_menu_1::store_open(int i) {
    // The store controller answers "active_panel_no" with the page to show; an inactive object
    // takes no messages, so the panel shows first.
    set_active(store_panel, true);
    if (SceneObject* store = store_panel.get()) store->send_message("active_panel_no", i, false);
    // The store and nec panels list each other, so opening one from the other hides the first and
    // hands it over as a previous panel.
    cover_panels(store_panel, tags::kStore,
                 {&main_menu_panel, &setting_menu_panel, &level_selection_panel, &Weapon_Selection,
                  &Weapon_Upgrade_panel, &nec_panel});
    click();
}

void main_menu_1::nec_open() {
    cover_panels(nec_panel, tags::kNec,
                 {&main_menu_panel, &setting_menu_panel, &level_selection_panel, &Weapon_Selection,
                  &Weapon_Upgrade_panel, &store_panel});
    click();
}

void main_menu_1::close_reward_panel() {
    set_active(reward_panel, false);
    // The nec panel is closed too if it is open, as the main menu is where this always ends.
    if (SceneObject* nec = nec_panel.get(); nec && nec->active_self()) nec->set_active(false);
    set_active(main_menu_panel, true);
    // Redraws the values after the main menu is active again.
    show_values::refresh_all(world());
    click();
}

void main_menu_1::music_clicked(ObjectRef button_clicked) {
    click();
    isMusicMute = !isMusicMute;
    // The new state goes to three places: the member for the next press, prefs for the next start,
    // and GameManager1 for the code that reads it there. The button is told last, when all three
    // agree.
    world().prefs().set_string(keys::kMusic, std::string(isMusicMute ? keys::kMuted : keys::kNotMuted));
    GameManager1::isMusicMute = isMusicMute;
    if (SceneObject* button = button_clicked.get()) button->send_message("sprite_swap");
}

void main_menu_1::sound_clicked(ObjectRef sound_btnClicked) {
    if (isSoundMute) click();
    isSoundMute = !isSoundMute;
    world().prefs().set_string(keys::kSound, std::string(isSoundMute ? keys::kMuted : keys::kNotMuted));
    GameManager1::isSoundMute = isSoundMute;
    if (SceneObject* button = sound_btnClicked.get()) button->send_message("sprite_swap2");
    click();
}

// Does not quit: it asks for the exit advertisement and opens the rating panel. Quitting is left
// to yes_or_no(0) and share_close_main_menu_pressed.
void main_menu_1::exit() {
    click();
    show_ad_with_date_checker(ExitInterstitial);
    show_pop_up();
}

void main_menu_1::show_pop_up() {
    set_active(rate_us_panel, true);
}

// 1 stores the yes and opens the rating panel; 0 stores the no and asks the game to quit. Other
// values do no more than click.
void main_menu_1::yes_or_no(int temp) {
    click();
    if (temp == 1) {
        set_active(want_to_rate, false);
        world().prefs().set_int(keys::kYesNoRateUs, 1);
        show_pop_up();
    } else if (temp == 0) {
        set_active(want_to_rate, false);
        world().prefs().set_int(keys::kYesNoRateUs, 0);
        world().request_quit();
    }
}

void main_menu_1::rate_us_btn_pressed() {
    // Only a page that really opened counts as rated: a refused link must not end the requests.
    if (open_link(world(), links::rate_us_link.get())) world().prefs().set_int(keys::kRateUsPressed, 1);
    click();
}

void main_menu_1::privacy_btn() {
    open_link(world(), links::privacy_link.get());
    click();
}

void main_menu_1::more_game_pressed() {
    open_link(world(), links::more_games_link.get());
    click();
}

void main_menu_1::open_more_games1() {
    open_link(world(), links::more_games_link1.get());
    click();
}

void main_menu_1::share_game() {
    // Without a Share component in the world, the press just clicks.
    if (Share* share = world().find_component<Share>()) share->share_game();
    click();
}

void main_menu_1::share_close_main_menu_pressed() {
    world().request_quit();
}

// Differs from show_ad_without_date_checker in the last argument alone. Both do nothing when start
// found no ads object.
void main_menu_1::show_ad_with_date_checker(INTERSTITIALTYPE type) {
    if (ads_obj.exists()) request_interstitial(world(), ads_obj, type, true);
}

void main_menu_1::show_ad_without_date_checker(INTERSTITIALTYPE type) {
    if (ads_obj.exists()) request_interstitial(world(), ads_obj, type, false);
}

bool main_menu_1::receive_message(std::string_view name, const MessageArg& arg) {
    // The strings are the names senders use, so they must stay as spelled, the three s's of
    // "play_btn_presssed" included; renaming a method does not rename its message. The table is
    // built on the first call and shared by later ones.
    static const auto table =
        MessageTable<main_menu_1>()
            .on("play_btn_presssed", &main_menu_1::play_btn_presssed)
            .on("setting_btn_pressed", &main_menu_1::setting_btn_pressed)
            .on("back_of_setting_pressed", &main_menu_1::back_of_setting_pressed)
            .on("back_of_level_selection_pressed", &main_menu_1::back_of_level_selection_pressed)
            .on("level_btn_pressed", &main_menu_1::level_btn_pressed)
            .on("LevelButtonPressed", &main_menu_1::LevelButtonPressed)
            .on("LockButtonPressed", &main_menu_1::LockButtonPressed)
            .on("language_change", &main_menu_1::language_change)
            .on("language_selection_panel", &main_menu_1::language_selection_panel)
            .on("language_has_been_changed", &main_menu_1::language_has_been_changed)
            .on("store_open", &main_menu_1::store_open)
            .on("nec_open", &main_menu_1::nec_open)
            .on("close_reward_panel", &main_menu_1::close_reward_panel)
            .on("music_clicked", &main_menu_1::music_clicked)
            .on("sound_clicked", &main_menu_1::sound_clicked)
            .on("exit", &main_menu_1::exit)
            .on("show_pop_up", &main_menu_1::show_pop_up)
            .on("yes_or_no", &main_menu_1::yes_or_no)
            .on("rate_us_btn_pressed", &main_menu_1::rate_us_btn_pressed)
            .on("privacy_btn", &main_menu_1::privacy_btn)
            .on("more_game_pressed", &main_menu_1::more_game_pressed)
            .on("open_more_games1", &main_menu_1::open_more_games1)
            .on("share_game", &main_menu_1::share_game)
            .on("share_close_main_menu_pressed", &main_menu_1::share_close_main_menu_pressed);
    return table.dispatch(*this, name, arg);
}

}  // namespace holdout
