#pragma once
// The root of an interface: its children with a RectTransform are laid out and drawn.

#include "platform/engine/component.h"

namespace holdout {

enum class PadRole {
    Menu,          // its buttons take the ring
    PlayControls,  // the controller has bindings for them; while one takes taps, the ring marks nothing
    PassedBy,      // never marked, and no hindrance to the ring elsewhere (a promotion strip)
};

class Canvas final : public Component {
  public:
    int sort_order = 0;  // higher draws on top and receives pointers first
    // What its buttons are to the controller's focus ring (PadFocus).
    PadRole pad_role = PadRole::Menu;
};

}  // namespace holdout
