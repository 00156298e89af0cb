#pragma once
// The three mission slots: a slot is open once every mission before it has been played through.

#include <array>

#include "platform/engine/scene_object.h"

namespace holdout {

class mission_sel_locking final : public Component {
  public:
    static constexpr int levels_in_mission = 55;
    static constexpr int kSlots = 3;

    int levels_unlocked = 1;
    std::array<ObjectRef, kSlots> mission_locked;
    std::array<ObjectRef, kSlots> mission_unlocked;

    void on_enable() override;

    // How many levels of mission `mission` are open when `levels_unlocked` are, counted the
    // way both level grids count them.
    static int unlocked_in_mission(int levels_unlocked, int mission);
};

}  // namespace holdout
