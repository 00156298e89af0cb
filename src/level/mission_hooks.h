#pragma once
// What the mission calls in the level's interface above it: the end of the mission and the item
// counts. The HUD implements these. The scene hands them to GameManager; store_item_controller
// takes them from the object tagged "ingamegui".

#include "platform/engine/component.h"

namespace holdout {

class SceneObject;

class MissionHooks {
  public:
    virtual ~MissionHooks() = default;
    // The mission is decided: won when `status` is true, lost otherwise.
    virtual void game_is_ended(bool status) = 0;
    // The consumables the level holds now.
    virtual void set_items_gui_values(int air_strike_value, int medic_pack_value, int shield_count_value) = 0;
};

// The hooks of one component, empty once that component is gone.
class MissionHooksRef {
  public:
    MissionHooksRef() = default;
    MissionHooksRef(MissionHooks* hooks, Component* implementer) : hooks_(hooks), implementer_(implementer) {}
    template <typename T>
    MissionHooksRef(T* implementer) : MissionHooksRef(implementer, implementer) {}

    MissionHooks* get() const { return implementer_.exists() ? hooks_ : nullptr; }

  private:
    MissionHooks* hooks_ = nullptr;
    Ref<Component> implementer_;
};

// The hooks of the first component of `object` that implements them.
MissionHooksRef find_mission_hooks(const SceneObject& object);

}  // namespace holdout
