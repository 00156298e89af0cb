#pragma once
// A development-build overlay: prints the loadout and offers shortcuts to the weapon panel.

#include "platform/engine/scene_object.h"

namespace holdout {

class test_weapon_selection final : public Component {
  public:
    ObjectRef weapon_sel_menu;

    void start() override;

    // The overlay's three buttons.
    void select_weapon_selection();
    void load_prev_scene();
    void next_scene();
};

}  // namespace holdout
