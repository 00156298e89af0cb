#pragma once
// The menu controller: panel switching, the music and sound switches, the language choice,
// the start of a level and the outward links.

#include "ads/ad_types.h"
#include "platform/engine/run_state.h"
#include "platform/engine/scene_object.h"

namespace holdout {

class main_menu_1 final : public Component {
  public:
    static inline RunState<int> mission_no{0};
    bool isMusicMute = false;
    bool isSoundMute = false;
    ObjectRef main_menu_panel;
    ObjectRef setting_menu_panel;
    ObjectRef level_selection_panel;
    ObjectRef Weapon_Selection;
    ObjectRef Weapon_Upgrade_panel;
    ObjectRef languages_panel;
    ObjectRef store_panel;
    ObjectRef nec_panel;
    ObjectRef rate_us_panel;
    ObjectRef share_panel;
    ObjectRef want_to_rate;
    ObjectRef reward_panel;
    int level_no = 0;
    int levels_unlocked = 1;
    ObjectRef ads_obj;
    static inline Ref<main_menu_1> instance;
    ObjectRef loading_panel;

    void awake() override;
    void start() override;

    // Panels.
    void play_btn_presssed();
    void setting_btn_pressed();
    void back_of_setting_pressed();
    void back_of_level_selection_pressed();
    void level_btn_pressed(int level_no_pressed);
    // Starts the level of the LevelUnlockedHandler on `PrButton`.
    void LevelButtonPressed(ObjectRef PrButton);
    void LockButtonPressed();
    void language_change();
    void language_selection_panel(int lang_id);
    void language_has_been_changed();
    // The store's page goes to the object tagged "store" as "active_panel_no".
    void store_open(int i);
    void nec_open();
    void close_reward_panel();

    // Switches.
    void music_clicked(ObjectRef button_clicked);
    void sound_clicked(ObjectRef sound_btnClicked);

    // Leaving, rating and sharing.
    void exit();
    void show_pop_up();
    void yes_or_no(int temp);
    void rate_us_btn_pressed();
    void privacy_btn();
    void more_game_pressed();
    void open_more_games1();
    void share_game();
    void share_close_main_menu_pressed();

    void show_ad_with_date_checker(INTERSTITIALTYPE type);
    void show_ad_without_date_checker(INTERSTITIALTYPE type);
    void fb_btn() {}
    void Show_Banner(int type) { (void)type; }
    void Hide_Banner() {}

    bool receive_message(std::string_view name, const MessageArg& arg) override;

  private:
    void click();
    void show_only(const ObjectRef& hide, const ObjectRef& show);
    // Opens a cover panel over every listed panel that is active, telling the cover (found by
    // `tag`) each one it hides; the cover's back button returns to the last one told.
    void cover_panels(const ObjectRef& cover, std::string_view tag,
                      std::initializer_list<const ObjectRef*> panels);
};

}  // namespace holdout
