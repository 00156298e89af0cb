#pragma once
// The text table of the chosen language: one XML file per language, key (the label's text as
// authored) to translated text. One manager serves the whole run; later copies remove themselves.

#include <map>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/message.h"
#include "platform/engine/object_ref.h"
#include "platform/engine/run_state.h"

namespace holdout {

class AccessibleName;
class Langauge_Changer_UI_Text;

class Language_Changer_Manager : public Component {
  public:
    // Its texts go through the right-to-left shaper.
    static constexpr int kRightToLeftLanguage = 5;
    static constexpr const char* kUndefined = "Undefined";

    std::vector<std::string> languageFiles;  // under the data directory; position = language number
    static inline RunState<bool> objCreated{false};
    int Current_Language_Number = 0;
    std::map<int, std::string> lang_dictionary;
    std::unordered_map<std::string, std::string> key_text_dictionary;

    static Language_Changer_Manager* Instance();

    void awake() override;
    // Answers "language_has_been_changed", for a chooser that holds the manager's object.
    bool receive_message(std::string_view name, const MessageArg& arg) override;
    void language_has_been_changed();
    std::string GetText(const std::string& key);

    // The translation before shaping, with the fallbacks of GetText: for texts that are filled
    // in with values before they are shown.
    std::string text_before_shaping(const std::string& key);
    // Whether the language looked up now is written right to left.
    bool right_to_left();
    // Stores the player's choice and reloads: what every language chooser calls.
    static void select_language(World& world, int language);

    // Labels that are showing, so that a language change reaches them at once.
    void label_shown(Langauge_Changer_UI_Text& label);
    void label_hidden(Langauge_Changer_UI_Text& label);
    // The same for the names of controls.
    void name_shown(AccessibleName& name);
    void name_hidden(AccessibleName& name);

  private:
    static inline Ref<Language_Changer_Manager> instance;

    void load();
    bool load_file(const std::string& file, int position);
    void check_carousel_entry();
    void retranslate_shown_labels();
    // The language whose table answers now: the stored one, or the first file where it failed.
    int language_to_look_up();
    const std::string* find(const std::string& key, int language) const;

    int failed_language_ = -1;  // the stored number whose file could not be read
    std::vector<Ref<Langauge_Changer_UI_Text>> shown_;
    std::vector<Ref<AccessibleName>> shown_names_;
    std::unordered_set<std::string> unknown_keys_;  // "language:key" already logged
};

}  // namespace holdout
