#pragma once
// The older immediate-mode store with armour and a more-games link on its not-enough prompt.
// Development builds only.

#include "menus/immediate_store.h"

namespace holdout {

class store final : public immediate_store {
  public:
    int shield_selected = 0;
    int armour_type_euiped = -1;
    int armour_price = 500;
    Rect armour_btnR{180, 560, 360, 96};
    Rect generic_more_game_btnR{660, 400, 200, 96};
    std::string more_games_link;

    void start() override;
    void set_player_prefs() override;
    void buy_armour_pack(int armour_no, int current_price);
    void set_count_ingame(int medic_kit_value, int air_strike_value);
    void make_game_play_false() { is_game_play = false; }

  protected:
    void draw_more_offers(ImmediateGui& gui) override;
    void draw_more_prompt_buttons(ImmediateGui& gui) override;

  private:
    PurchaseGuard armour_guard_;
};

}  // namespace holdout
