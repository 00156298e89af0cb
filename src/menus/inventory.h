#pragma once
// One upgrade row of the armory: the level bar of a weapon's stat and the button that buys the
// next level.

#include <string>
#include <vector>

#include "menus/coin_purchase.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/ui/graphic.h"

namespace holdout {

class inventory final : public Component {
  public:
    std::string inventory_name;  // "clipsize", "damage" or "zoom"
    int weapon_number = 1;
    int initial_value = 1;
    int final_value = 3;
    Ref<Text> upgrade_price_text;
    ObjectRef upgrade_btn;
    ObjectRef not_enough_coinobj;
    Ref<Image> bar_image;
    std::vector<int> upgrade_prices;  // entry k: the price of reaching level k
    std::string weapon_name;
    int next_invent_no = 0;

    void awake() override;
    void on_enable() override;

    void set_player_prefs();
    void fill_bar();
    void upgrade_pressed();
    void show_total_coins();

    bool receive_message(std::string_view name, const MessageArg& arg) override;

  private:
    int stored_level() const;
    PurchaseGuard purchases_;
};

}  // namespace holdout
