#pragma once
// The promotion interstitial's shared state.

#include "platform/engine/component.h"
#include "platform/engine/run_state.h"

namespace holdout {

class Custom_Interstitial : public Component {
  public:
    // A promotion interstitial is on screen.
    static inline RunState<bool> custom_ins_started{false};
};

}  // namespace holdout
