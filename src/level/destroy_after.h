#pragma once
// Removes its own object `destroy_time` seconds (scaled) after it first runs.

#include "platform/engine/scene_object.h"

namespace holdout {

class destroy_after final : public Component {
  public:
    int destroy_time = 2;  // seconds

    void start() override;

  private:
    void remove_object();
};

}  // namespace holdout
