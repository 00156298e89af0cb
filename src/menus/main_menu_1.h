#pragma once
// The menu controller: panel switching and the start of a level.

#include "platform/engine/scene_object.h"
#include "platform/engine/run_state.h"

#include <initializer_list>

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

    void level_btn_pressed(int level_no_pressed);
    void store_open(int i);
    void nec_open();

    bool receive_message(std::string_view name, const MessageArg& arg) override;

private:
    void click();
    // Hides each active panel of `panels` in turn, telling the object tagged `tag` about each:
    // the last one told is where that object returns.
    void cover_panels(std::initializer_list<const ObjectRef*> panels, std::string_view tag);
};

}  // namespace holdout
