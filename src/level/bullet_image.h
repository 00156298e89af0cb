#pragma once
// `bulletImage`: a falling cartridge image that recycles itself. Once it has fallen below
// -1000 it returns to its starting height and restarts its activation behaviour.

#include "platform/engine/scene_object.h"

namespace holdout {

class bulletImage final : public Component {
  public:
    float y = 0.f;  // the starting height, taken at first run

    void start() override;
    void update() override;
};

}  // namespace holdout
