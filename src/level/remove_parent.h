#pragma once
// Detaches its object from its parent when it first runs, keeping its place in the world.

#include "platform/engine/scene_object.h"

namespace holdout {

class remove_parent final : public Component {
  public:
    void start() override;
};

// The step itself, shared with disbale_parent, which scenes use for the same purpose.
void detach_keeping_place(SceneObject& object);

}  // namespace holdout
