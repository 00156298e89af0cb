#pragma once
// Keeps the boot scene's animation running unless a promotion interstitial is showing.

#include "platform/engine/animator.h"

namespace holdout {

class check final : public Component {
  public:
    Ref<Animator> anim;

    void start() override;
    void update() override;
};

}  // namespace holdout
