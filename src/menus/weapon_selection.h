#pragma once
// The armory's weapon panel: one card at a time with next and previous, buying a weapon, and
// continuing into the level with the loadout.

#include <vector>

#include "menus/coin_purchase.h"
#include "platform/engine/run_state.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/ui/graphic.h"
#include "progress/loadout_levels.h"

namespace holdout {

class weapon_selection final : public Component {
  public:
    int total_weapons = 4;
    int current_weapon = 0;
    ObjectRef ads_obj;
    static inline RunState<bool> is_weapon_selection{false};
    std::vector<ObjectRef> guns;  // the cards by weapon number; entry 0 none
    std::vector<ObjectRef> guns_activated_blip;
    ObjectRef not_enough_coinobj;
    ObjectRef loading_panel;
    ObjectRef back_panel;
    ObjectRef upgrade_panel;
    UpgradeLimits upgrade_limits;  // the highest level of each upgrade row

    void awake() override;
    void on_enable() override;

    void activate_weapon();
    void disable_all();
    void next_weapon_btn_click();
    void next_weapon_btn_click(int wep_no);
    void prev_weapon_btn_click();
    void show_total_coins();
    // `coins_req` is the label that shows the price of the shown weapon.
    void buy_weapon(const Text* coins_req);
    void set_game_data_values();
    void next_pressed();
    void back_pressed();
    void upgrade_btn_pressed(int num);

    bool receive_message(std::string_view name, const MessageArg& arg) override;

  private:
    void show_card(int weapon, bool shown);
    bool owns(int weapon) const;
    void click();
    PurchaseGuard purchases_;
};

}  // namespace holdout
