#pragma once
// A display-only level bar of one of a weapon's stats.

#include <string>

#include "platform/engine/scene_object.h"
#include "platform/engine/ui/graphic.h"

namespace holdout {

class bar_fill final : public Component {
  public:
    std::string inventory_name;  // "clipsize", "damage" or "zoom"
    int weapon_number = 1;
    int initial_value = 1;
    int final_value = 3;
    Ref<Image> bar_image;
    std::string weapon_name;

    void awake() override;
    void on_enable() override;

    void set_player_prefs();
    void fill_bar();
};

}  // namespace holdout
