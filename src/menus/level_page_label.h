#pragma once
// "Page 3 / 11" under the level grid.

#include "menus/level_next_controller.h"
#include "platform/engine/ui/graphic.h"

namespace holdout {

class LevelPageLabel final : public Component {
  public:
    Ref<level_next_controller> grid;
    Ref<Text> text;

    void late_update() override;
};

}  // namespace holdout
