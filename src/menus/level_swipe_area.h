#pragma once
// The part of the level grid that takes swipes: it has the grid read the swipe each frame, and
// it takes the drag of a finger that lands on a level button, so that a swipe never starts the
// level it began on.

#include "menus/level_next_controller.h"
#include "platform/engine/ui/pointer_handler.h"

namespace holdout {

class LevelSwipeArea final : public Component, public PointerHandler {
  public:
    Ref<level_next_controller> grid;

    void update() override;
    unsigned pointer_events() const override { return kDrag; }
};

}  // namespace holdout
