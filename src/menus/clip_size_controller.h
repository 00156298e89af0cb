#pragma once
// A weapon's clip-size level as separate marks, with the price of the next level.

#include <string>
#include <vector>

#include "platform/engine/scene_object.h"
#include "platform/engine/ui/graphic.h"

namespace holdout {

class clip_size_controller final : public Component {
  public:
    int weapon_number = 1;
    int initial_value = 1;
    int final_value = 3;
    Ref<Text> upgrade_price_text;
    ObjectRef upgrade_btn;
    std::vector<ObjectRef> blips;     // mark k at index k; entry 0 none
    std::vector<int> upgrade_prices;  // entry k: the price of reaching level k
    std::string weapon_name;          // the decimal weapon number

    void awake() override;
    void on_enable() override;

    void set_player_prefs();
    void activate_blips();
};

}  // namespace holdout
