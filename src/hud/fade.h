#pragma once
// Cross-fades its object's animation player to a clip when a scene event asks.

#include <string>

#include "platform/engine/animator.h"
#include "platform/engine/scene_object.h"

namespace holdout {

class fade final : public Component {
  public:
    Ref<Animator> anim;
    std::string anim_name;

    void start() override;
    void fade_in();
};

}  // namespace holdout
