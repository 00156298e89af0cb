#pragma once
// Automatic fire: looks along the screen centre each frame, turns the crosshair red and fires
// the weapon in hand while an enemy body is under it. Anything else under it, nothing at all, or
// automatic fire switched off while it was red brings back the plain white crosshair.

#include "platform/engine/physics.h"
#include "platform/engine/ui/graphic.h"

namespace holdout {

class MakeCrossHairRed final : public Component {
  public:
    float range = 50000.f;
    Ref<Image> _CrossHairImage;
    float screen_width_mid = 0.f;
    float screen_height_mid = 0.f;
    bool IsAutoShootAllowed = false;
    uint32_t layerMask = kAllLayers;

    void start() override;
    void update() override;
    // Whether the crosshair shows "on a soldier" now.
    bool on_target() const { return on_target_; }

  private:
    void read_screen_centre();
    void show_plain();

    bool on_target_ = false;
};

}  // namespace holdout
