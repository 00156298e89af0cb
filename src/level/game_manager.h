#pragma once
// The mission shared by the whole program run: its number and its kill counters.

#include "platform/engine/component.h"
#include "platform/engine/run_state.h"

namespace holdout {

class GameManager : public Component {
public:
    static inline RunState<int> level_no{1};
    static inline RunState<int> weapon_upgrade_no{0};
    static inline RunState<int> soldier_killed{0};
    static inline RunState<int> head_shot_count{0};
    static inline RunState<int> humvee_destroyed{0};
    static inline RunState<int> heli_destroyed{0};
};

}  // namespace holdout
