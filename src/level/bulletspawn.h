#pragma once
// A keyboard toy: while Space is held, a copy of the first cartridge template drops at a random
// x along the spawner's height. Copies are the template's business to remove; the game keeps
// the spawner out of scenes where Space means something else (the level's jump).

#include <vector>

#include "platform/engine/scene.h"
#include "platform/engine/scene_object.h"

namespace holdout {

class bulletspawn final : public Component {
  public:
    std::vector<ObjectTemplate> bullets;  // entry 0 is the one spawned

    void update() override;
};

}  // namespace holdout
