#pragma once
// On each entry of the language carousel: the language that entry stands for, and the one
// step that makes it the player's language. Its child "mark" carries the localisation
// package's language of the entry and shows whether it is the current one.

#include "platform/engine/scene_object.h"

namespace holdout {

class language_apply final : public Component {
  public:
    int language_id = 1;

    // Stores the choice as "language_selected" and has the text table reload it, so that the
    // labels showing change at once.
    void apply();

  private:
    void refresh_marks();
};

}  // namespace holdout
