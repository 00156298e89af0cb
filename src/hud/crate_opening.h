#pragma once
// The crate of a gift panel opening: once its animator is switched on, the lid lifts and
// fades and a glow swells behind the crate.

#include "platform/engine/scene_object.h"

namespace holdout {

class CrateOpening final : public Component {
  public:
    ObjectRef lid;
    ObjectRef glow;
    float seconds = 0.5f;  // from closed to open
    float lift = 60.f;     // canvas units the lid rises

    void on_enable() override;
    void update() override;

  private:
    void pose(float t);
    float elapsed_ = 0.f;
};

}  // namespace holdout
