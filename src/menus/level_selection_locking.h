#pragma once
// The single-page level grid: every level of the selected mission, open or locked, with the
// highest open one pulsing.

#include <vector>

#include "platform/engine/scene_object.h"

namespace holdout {

class level_selection_locking final : public Component {
  public:
    int mission_selected = 0;
    int levels_unlocked = 1;
    // Indexed by level number; entry 0 holds no level.
    std::vector<ObjectRef> unlocked_levels;
    std::vector<ObjectRef> locked_levels;

    void on_enable() override;
};

}  // namespace holdout
