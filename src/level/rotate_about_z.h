#pragma once
// `Rotate`: a fast spinner about the object's own z axis, 1000 degrees per second.

#include "platform/engine/scene_object.h"

namespace holdout {

class Rotate final : public Component {
  public:
    void update() override;
};

}  // namespace holdout
