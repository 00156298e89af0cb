#pragma once
// The crosshair's "on a soldier" cue in shape as well as colour: the ring gives way to four
// corner brackets while the sight is on a soldier, so the cue reads without telling red apart.

#include "level/make_cross_hair_red.h"
#include "platform/engine/scene_object.h"

namespace holdout {

class CrosshairCue final : public Component {
  public:
    Ref<MakeCrossHairRed> aim;
    ObjectRef ring;      // shown off target
    ObjectRef brackets;  // shown on target

    void start() override;
    void late_update() override;  // after the aim has looked this frame

  private:
    void show(bool on_target);
};

}  // namespace holdout
