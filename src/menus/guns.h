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

    void awake() override;
    void on_enable() override;

    void set_player_prefs();
    void activate_lock_unlock();
};

}  // namespace holdout
