#pragma once
// Carried by every open level button: the level it starts and the texts that show its number.

#include <string>

#include "audio_language/accessible_name.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/ui/graphic.h"

namespace holdout {

class LevelUnlockedHandler final : public Component {
  public:
    int MyLevel = 0;
    Ref<Text> MyText;      // the number on the normal open face
    Ref<Text> MyOpenText;  // the number on the face of the highest open level

    // Shows `level` on the button and makes it the level the button starts.
    void show_level(int level) {
        MyLevel = level;
        if (Text* t = MyText.get()) t->text = std::to_string(level);
        if (Text* t = MyOpenText.get()) t->text = std::to_string(level);
        if (auto* named = object().get_component<AccessibleName>()) {
            named->values = {std::to_string(level)};
            named->translate();
        }
    }
};

}  // namespace holdout
