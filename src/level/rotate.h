#pragma once
// `rotate`: a spinner about one of the object's own axes, chosen by a code: "y" turns by
// `speed` degrees every frame (so faster at higher frame rates), "x" and "z" by `speed`
// degrees per second, "-x" and "-z" the other way.

#include <string>

#include "platform/engine/scene_object.h"

namespace holdout {

class rotate final : public Component {
  public:
    std::string rotate_along = "y";
    float speed = 10.f;  // degrees per frame about y, per second about the others

    void update() override;
};

}  // namespace holdout
