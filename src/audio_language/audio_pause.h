#pragma once
// Switch follower: marks its object's audio sources as music or sound, and mutes them by the
// switches as soon as it is created, before their first frame. From then on GameManager1 keeps
// them muted or not, once per frame, by the same rule.

#include "platform/engine/component.h"

namespace holdout {

class AudioPause final : public Component {
  public:
    bool isMusic = false;  // the object's sources play music (true) or sound effects (false)

    void awake() override { follow_switches(); }
    void start() override { follow_switches(); }

  private:
    // Reads the stored "Sound" again, as every scene start does, then applies the rule.
    void follow_switches();
};

}  // namespace holdout
