#pragma once
// Escape, the phone's back button that the window maps to it, and the controller's B go back
// one panel: the key
// presses the back button of the first listed panel that shows, so a panel lying over others
// is listed before them. The main panel's entry is its exit button, which opens the exit prompt.

#include <vector>

#include "platform/engine/scene_object.h"

namespace holdout {

class MenuBackKey final : public Component {
  public:
    struct Binding {
        ObjectRef panel;
        ObjectRef back_button;
    };
    std::vector<Binding> bindings;

    void update() override;
    // Presses the back button of the first showing panel; false when none shows.
    bool go_back();
};

}  // namespace holdout
