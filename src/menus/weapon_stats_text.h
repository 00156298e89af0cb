#pragma once
// A card's line of a weapon's stats as the level will give them: damage, clip and zoom with
// the stored upgrades applied, redrawn when a level is bought.

#include "platform/engine/scene_object.h"
#include "platform/engine/ui/graphic.h"
#include "platform/shooter/weapon.h"
#include "progress/loadout_levels.h"

namespace holdout {

class weapon_stats_text final : public Component {
  public:
    int weapon_number = 1;
    Ref<Weapon> weapon;  // the card's model, whose stats are shown
    Ref<Text> text;
    UpgradeLimits upgrade_limits;

    void on_enable() override;
    void update() override;
    void show();

  private:
    int shown_clip_ = -1, shown_damage_ = -1, shown_zoom_ = -1;
};

}  // namespace holdout
