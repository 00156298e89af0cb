#pragma once
// The radar: a dot for every living enemy around the player, turned with the player's view.

#include <vector>

#include "platform/engine/scene_object.h"
#include "platform/engine/ui/graphic.h"

namespace holdout {

class RadarDisplay final : public Component {
  public:
    ObjectRef player;
    float range = 60.f;            // world units shown from the centre to the rim
    float radius = 80.f;           // canvas units from the centre to the rim
    std::vector<ObjectRef> blips;  // a pool of dots, children of the radar

    void update() override;

  private:
    float refresh_in_ = 0.f;
};

}  // namespace holdout
