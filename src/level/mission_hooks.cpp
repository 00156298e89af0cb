/*
 * Searches an object's components in order for the first live one that implements `MissionHooks`;
 * without one, the reference is empty.
 */
#include "level/mission_hooks.h"

#include "platform/engine/scene_object.h"

namespace holdout {

MissionHooksRef find_mission_hooks(const SceneObject& object) {
    for (const auto& component : object.components())
        if (!component->is_destroyed())
            if (auto* hooks = dynamic_cast<MissionHooks*>(component.get())) return {hooks, component.get()};
    return {};
}

}  // namespace holdout
