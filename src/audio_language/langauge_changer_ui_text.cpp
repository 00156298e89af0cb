/*
 * Keeps a label's text in step with the chosen language. An enabled label registers with the
 * manager, which calls translate again after a language change, and disabling it takes it off that
 * list. The lookup key stays in temp, apart from the visible text, so translation can be repeated.
 */
#include "audio_language/langauge_changer_ui_text.h"

#include "audio_language/language_changer_manager.h"
#include "audio_language/translated_text.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/ui/graphic.h"

namespace holdout {

void Langauge_Changer_UI_Text::on_enable() {
    Language_Changer_Manager* manager = Language_Changer_Manager::Instance();
    if (!manager) return;
    manager->label_shown(*this);
    translate();
}

void Langauge_Changer_UI_Text::on_disable() {
    if (Language_Changer_Manager* manager = Language_Changer_Manager::Instance())
        manager->label_hidden(*this);
}

void Langauge_Changer_UI_Text::translate() {
    Language_Changer_Manager* manager = Language_Changer_Manager::Instance();
    Text* label = object().get_component<Text>();
    if (!manager || !label) return;
    // Captured only once: after the first pass label->text holds a translation, and taking that as
    // the key would make the next lookup miss.
    if (!save_orignal_word) {
        temp = label->text;
        save_orignal_word = true;
    }
    label->text = values.empty() ? manager->GetText(temp) : translated_line(world(), temp, values);
    label->right_to_left = manager->right_to_left();
}

void Langauge_Changer_UI_Text::show_key(Text& label, const std::string& key) {
    show_line(label, key, {});
}

void Langauge_Changer_UI_Text::show_line(Text& label, const std::string& key,
                                         std::vector<std::string> values) {
    // Set before the component is added: on an active label it translates at once.
    label.text = key;
    auto* translator = label.object().get_component<Langauge_Changer_UI_Text>();
    if (!translator) translator = &label.object().add_component<Langauge_Changer_UI_Text>();
    translator->temp = key;
    // Stops translate from replacing the key with whatever the label shows by then.
    translator->save_orignal_word = true;
    translator->values = std::move(values);
    translator->set_enabled(true);
    // Written directly because a translator that was already enabled may not translate again by
    // itself. It reads translator->values since the parameter has been moved from.
    label.text = translated_line(label.world(), key, translator->values);
    label.right_to_left = shown_right_to_left(label.world());
}

}  // namespace holdout
