#pragma once
// What a control is called for a player who does not see it: a language key, kept in the chosen
// language like a label and again after each change of language. Icon-only controls (the pause
// sign, the stick, arrows, close crosses) carry one; the scene dump shows it for screen readers.

#include <string>
#include <vector>

#include "platform/engine/component.h"

namespace holdout {

class SceneObject;

class AccessibleName final : public Component {
  public:
    std::string key;                  // looked up in the language files
    std::vector<std::string> values;  // filled into the key's "{}" places, in order
    // `key` in the chosen language, in reading order: never shaped for drawing, since a reader
    // speaks the letters as written.
    std::string name;

    void on_enable() override;
    void on_disable() override;
    void translate();

    // Names `object` (adding the component where it has none) and translates the name at once,
    // so that a control of a hidden panel is named too.
    static AccessibleName& give(SceneObject& object, std::string key, std::vector<std::string> values = {});
};

}  // namespace holdout
