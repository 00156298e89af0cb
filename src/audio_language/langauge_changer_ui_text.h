#pragma once
// On a label a player reads: each time the label shows, its authored text (captured the first
// time) is looked up in the chosen language. Right-to-left texts also flip the alignment.

#include <string>
#include <vector>

#include "platform/engine/component.h"

namespace holdout {

class Text;

class Langauge_Changer_UI_Text : public Component {
  public:
    std::string temp;                // the label's authored text: its key
    bool save_orignal_word = false;  // the key has been captured
    // Filled into the key's "{}" places, for a line that code puts together ("MISSION {}").
    std::vector<std::string> values;

    void on_enable() override;
    void on_disable() override;
    // Sets the label's text from `temp` in the chosen language.
    void translate();

    // For code that changes what a label says: the label shows `key` translated, now and on each
    // later showing. A label without this component just gets the translation.
    static void show_key(Text& label, const std::string& key);
    // The same for a line with "{}" places: it is filled in again whenever it is translated.
    static void show_line(Text& label, const std::string& key, std::vector<std::string> values);
};

}  // namespace holdout
