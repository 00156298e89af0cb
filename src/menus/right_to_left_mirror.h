#pragma once
// Controls laid out in reading order, as a right-to-left reader expects them: in such a language
// each one moves to the mirror place across its parent ("previous" on the right and "next" on the
// left, the first mission of a page at the top right, the first weapon's page dot on the right),
// and bare arrow glyphs turn to point the way they now lead. It follows a language changed while
// it shows (the language carousel changes it under the player's finger).

#include <vector>

#include "platform/engine/scene_object.h"

namespace holdout {

class RightToLeftMirror final : public Component {
  public:
    std::vector<ObjectRef> controls;
    // The controls' captions are bare "<" and ">", which no translation touches: turned by hand.
    // A caption with words is turned by the right-to-left shaper with the words around it.
    bool turn_glyphs = false;

    void on_enable() override { follow_language(); }
    void update() override { follow_language(); }
    bool mirrored() const { return mirrored_; }

  private:
    void follow_language();
    void mirror(SceneObject& control) const;

    bool mirrored_ = false;
};

}  // namespace holdout
