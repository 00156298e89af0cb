#pragma once
// What the mission calls in the level's interface above it: the end of the mission and the item
// counts. The HUD implements these. The scene hands them to GameManager; store_item_controller
// takes them from the object tagged "ingamegui".

#include "platform/engine/interface_ref.h"

namespace holdout {

class MissionHooks {
  public:
    virtual ~MissionHooks() = default;
    // The mission is decided: won when `status` is true, lost otherwise.
    virtual void game_is_ended(bool status) = 0;
    // Whether the HUD has already taken the mission as decided.
    virtual bool mission_decided() const = 0;
    // The consumables the level holds now.
    virtual void set_items_gui_values(int air_strike_value, int medic_pack_value, int shield_count_value) = 0;
};

// The hooks of one component, empty once that component is gone.
using MissionHooksRef = InterfaceRef<MissionHooks>;

}  // namespace holdout
