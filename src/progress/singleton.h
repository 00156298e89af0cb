#pragma once
// One live instance of a component type: found in the loaded scenes, or created on demand
// and kept across scene loads.

#include <spdlog/spdlog.h>

#include <string>

#include "platform/engine/world.h"

namespace holdout {

template <typename T>
class Singleton : public Component {
  public:
    static T& mInstance(World& world) {
        if (T* current = _mInstance.get()) return *current;
        std::vector<T*> found = world.find_components<T>();
        if (found.size() == 1) {
            _mInstance = Ref<T>(found.front());
            found.front()->object().set_name(T::kTypeName);
            return *found.front();
        }
        if (found.size() > 1) {
            spdlog::error("You have more than one {} in the scene. You only need 1, it's a singleton!",
                          T::kTypeName);
            for (T* duplicate : found) duplicate->object().destroy();
        }
        SceneObject& holder = world.scenes().persistent_scene().create_object(T::kTypeName);
        T& created = holder.add_component<T>();
        _mInstance = Ref<T>(&created);
        return created;
    }
    // Stores `component` as the instance if it is a T; anything else stores none.
    static void set_mInstance(Component* component) { _mInstance = Ref<T>(dynamic_cast<T*>(component)); }

  private:
    static inline Ref<T> _mInstance;
};

}  // namespace holdout
