#pragma once
// A controller's vibration, offered as a world service where the platform has one.

namespace holdout {

class Rumble {
  public:
    virtual ~Rumble() = default;
    // Shakes for `seconds` at `strength` (0 … 1); nothing where no device can.
    virtual void pulse(float strength, float seconds) = 0;
};

}  // namespace holdout
