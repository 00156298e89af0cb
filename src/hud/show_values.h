#pragma once
// A label that shows a stored count: coins, stars, med kits or air strikes.

#include "platform/engine/ui/graphic.h"

namespace holdout {

enum class value_type { coins = 0, stars = 1, medic = 2, airstrike = 3 };

class show_values final : public Component {
  public:
    value_type type = value_type::coins;
    int coins_count = 0, medic = 0, airstrike = 0;
    int total_str = 0;
    Ref<Text> text;

    void awake() override;
    void start() override;
    void on_enable() override;
    void show();
    void cal_stars();
    // Every label in the live scenes shows its value again.
    static void refresh_all(World& world);
};

}  // namespace holdout
