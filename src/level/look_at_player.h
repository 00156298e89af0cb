#pragma once
// Turns the object smoothly toward the player, a tenth of the way each frame. Without a player
// in the scene it keeps its rotation.

#include "platform/engine/scene_object.h"

namespace holdout {

class look_at_player final : public Component {
  public:
    ObjectRef player;  // the object tagged "Player", found at first run

    void start() override;
    void update() override;
};

}  // namespace holdout
