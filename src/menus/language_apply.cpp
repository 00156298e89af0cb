/*
 * Makes this entry's language the current one. The mark's own SetLanguage goes first, then the
 * choice is selected for the game, and the marks are redrawn last so that they follow the new
 * choice.
 */
#include "menus/language_apply.h"

#include "audio_language/language_bg.h"
#include "audio_language/language_changer_manager.h"
#include "platform/services/set_language.h"

namespace holdout {

void language_apply::apply() {
    if (SceneObject* mark = object().child("mark"))
        if (SetLanguage* language = mark->get_component<SetLanguage>()) language->apply();
    Language_Changer_Manager::select_language(world(), language_id);
    refresh_marks();
}

// The marks of the entries already showing were drawn for the language before this one.
void language_apply::refresh_marks() {
    SceneObject* carousel = object().parent();
    if (!carousel) return;
    // The parent's children include this entry, so its own mark is redrawn along with its
    // siblings'.
    for (const auto& entry : carousel->children())
        if (SceneObject* mark = entry->child("mark"))
            if (languageBG* background = mark->get_component<languageBG>();
                background && mark->active_in_hierarchy())
                background->on_enable();
}

}  // namespace holdout
