#pragma once
// One weapon card of the armory: its locked face (price and buy button) or its owned face.

#include <string>

#include "platform/engine/scene_object.h"

namespace holdout {

class guns final : public Component {
  public:
    int this_weapon_no = 1;
    ObjectRef locked_obj;
    ObjectRef unlocked_obj;
    int max_upgrade_limit = 5;
    std::string weapon_string;
    // The player's from the start by the weapon data (the knife, like weapon 1): owned whatever
    // "weapons_unlocked_N" holds, which only records what was bought or won.
    bool owned_from_start = false;

    void awake() override;
    void on_enable() override;

    void set_player_prefs();
    void activate_lock_unlock();
    bool owned() const;
};

}  // namespace holdout
