#pragma once
// On each entry of the language carousel: the language that entry stands for, and the one
// step that makes it the player's language.

#include "platform/engine/scene_object.h"

namespace holdout {

class language_apply final : public Component {
  public:
    int language_id = 1;
    // The object of the text table, told "language_has_been_changed" after the choice is stored
    // so that it reloads; without one only the stored choice changes.
    ObjectRef language_manager;

    // Stores the choice as "language_selected" and tells the text table.
    void apply();
};

}  // namespace holdout
