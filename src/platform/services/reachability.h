#pragma once
// Whether the network can be reached: detected from the machine's interfaces, or forced.

namespace holdout {

class Reachability {
  public:
    enum class Mode { Detect, Offline, Online };

    explicit Reachability(Mode mode = Mode::Detect) : mode_(mode) {}
    // True when a non-loopback interface is up (Detect), or as forced.
    bool reachable() const;

  private:
    Mode mode_;
};

}  // namespace holdout
