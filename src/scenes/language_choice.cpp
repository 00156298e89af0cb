/*
 * Creates the language manager's object and gives it the file of each kLanguages entry, in the
 * order of that table.
 */
#include "scenes/language_choice.h"

#include "audio_language/language_changer_manager.h"

namespace holdout {

void add_language_manager(Scene& scene) {
    SceneObject& holder = scene.create_object("Language_Changer_Manager");
    auto& manager = holder.add_component<Language_Changer_Manager>();
    for (const LanguageEntry& language : kLanguages) manager.languageFiles.emplace_back(language.file);
}

}  // namespace holdout
