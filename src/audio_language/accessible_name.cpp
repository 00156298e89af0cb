/*
 * Keeps a control's name in the chosen language, telling the language manager when the component
 * is enabled or disabled and making the name from its key and values.
 */
#include "audio_language/accessible_name.h"

#include "audio_language/language_changer_manager.h"
#include "audio_language/translated_text.h"
#include "platform/engine/scene_object.h"

namespace holdout {

// Translates at each enabling, which catches up with a language chosen while it was disabled.
void AccessibleName::on_enable() {
    if (Language_Changer_Manager* manager = Language_Changer_Manager::Instance()) manager->name_shown(*this);
    translate();
}

void AccessibleName::on_disable() {
    if (Language_Changer_Manager* manager = Language_Changer_Manager::Instance()) manager->name_hidden(*this);
}

void AccessibleName::translate() {
    // Added to an active object, the component is enabled before it has a key.
    if (!key.empty()) name = readable_line(world(), key, values);
}

AccessibleName& AccessibleName::give(SceneObject& object, std::string key, std::vector<std::string> values) {
    auto* named = object.get_component<AccessibleName>();
    if (!named) named = &object.add_component<AccessibleName>();
    named->key = std::move(key);
    named->values = std::move(values);
    // Must follow both assignments, since it reads them; a reused component drops its old name
    // here.
    named->translate();
    return *named;
}

}  // namespace holdout
