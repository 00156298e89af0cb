#pragma once
// The second older immediate-mode store: med kits and air strikes only. Development builds only.

#include "menus/immediate_store.h"

namespace holdout {

class store1 final : public immediate_store {
  public:
    int shield_selected = 0;
    int armour_type_euiped = -1;

    void start() override;
    void set_player_prefs() override;
};

}  // namespace holdout
