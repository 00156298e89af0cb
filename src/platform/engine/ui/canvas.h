#pragma once
// The root of an interface: its children with a RectTransform are laid out and drawn.

#include "platform/engine/component.h"

namespace holdout {

class Canvas final : public Component {
  public:
    int sort_order = 0;  // higher draws on top and receives pointers first
    // Its buttons take the controller's focus ring; off where the controller has bindings of its
    // own (the play-time controls).
    bool pad_focus = true;
};

}  // namespace holdout
