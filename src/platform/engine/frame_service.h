#pragma once
// A service with work of its own in every frame: transfers to advance, callbacks to deliver,
// lines to write. The world calls each one that it holds as a service, in every step.

#include "platform/engine/game_clock.h"

namespace holdout {

class FrameService {
  public:
    virtual ~FrameService() = default;
    // Before the components run: whatever arrived since the last frame is handed over now, so
    // that it always reaches the game on a later frame than the call that asked for it.
    virtual void begin_frame(const GameClock& clock) { (void)clock; }
    // After the frame's work and the progress commit.
    virtual void end_frame() {}
};

}  // namespace holdout
