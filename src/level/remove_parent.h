#pragma once
// Detaches its object from its parent when it first runs, keeping its place in the world.

#include "platform/engine/scene_object.h"

namespace holdout {

class remove_parent final : public Component {
  public:
    void start() override;
};

}  // namespace holdout
