#pragma once
// A one-off effect: each time it is shown it plays its clip, then hides itself.

#include <string>

#include "platform/engine/animator.h"
#include "platform/engine/scene_object.h"

namespace holdout {

class on_enable_anim final : public Component {
  public:
    Ref<Animator> anim;
    std::string anim_name = "fired_anim_1";

    void awake() override;
    void on_enable() override;

  private:
    Routine play_then_hide();
};

}  // namespace holdout
