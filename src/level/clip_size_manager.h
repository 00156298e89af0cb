#pragma once
// A row of cartridge pips on the HUD showing the clip-size upgrade level of the weapon chosen
// in the armory; a drop in the level shown plays the fired-cartridge animation.

#include <vector>

#include "platform/engine/scene_object.h"

namespace holdout {

class clip_size_manager final : public Component {
  public:
    std::vector<ObjectRef> bullets;  // pip i stands for level i; entry 0 is never switched
    ObjectRef fired_bullet_anim;
    int last_time_bullets = 0;  // the level shown last

    void start() override;

    void set_bullet_active(int numbers);
};

}  // namespace holdout
