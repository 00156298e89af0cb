#pragma once
// Keeps one instance of its object for the whole run: the first survives scene loads, copies
// in scenes loaded later remove themselves as they are created.

#include "platform/engine/run_state.h"
#include "platform/engine/scene_object.h"

namespace holdout {

class infinite_object final : public Component {
  public:
    static inline RunState<bool> objCreated{false};  // a kept instance exists

    void awake() override;
};

}  // namespace holdout
