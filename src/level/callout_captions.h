#pragma once
// What the mission's voice calls in the interface above it: a caption for each radio line, shown
// whether or not the sound is on. The HUD implements this; the scene hands it to the voice.

#include <string_view>

#include "platform/engine/interface_ref.h"

namespace holdout {

class CalloutCaptions {
  public:
    virtual ~CalloutCaptions() = default;
    // The radio line `line_id` is heard now and lasts `seconds` (0 when its length is unknown).
    virtual void show_caption(std::string_view line_id, float seconds) = 0;
};

using CalloutCaptionsRef = InterfaceRef<CalloutCaptions>;

}  // namespace holdout
