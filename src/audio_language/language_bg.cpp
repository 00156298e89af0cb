/*
 * Picks a language button's background sprite when the button is enabled, by comparing its
 * SetLanguage with the current language. A button without a SetLanguage counts as not current.
 */
#include "audio_language/language_bg.h"

#include "platform/engine/scene_object.h"
#include "platform/engine/ui/graphic.h"
#include "platform/services/localization.h"
#include "platform/services/set_language.h"

namespace holdout {

void languageBG::on_enable() {
    Image* background = object().get_component<Image>();
    if (!background) return;
    const SetLanguage* language = object().get_component<SetLanguage>();
    const bool current = language && language->language == localization(world()).current_language();
    background->sprite = current ? selected : UnSelected;
}

}  // namespace holdout
