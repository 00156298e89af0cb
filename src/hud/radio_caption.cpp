#include "hud/radio_caption.h"

#include <algorithm>

#include "audio_language/language_changer_manager.h"
#include "audio_language/radio_lines.h"
#include "platform/engine/world.h"
#include "platform/services/icu_text_shaper.h"
#include "progress/prefs_keys.h"

namespace holdout {

std::string RadioCaption::caption_text(std::string_view line_id) const {
    const int language = world().prefs().get_int(keys::kLanguageSelected);
    std::string words(radio_caption(line_id, language));
    if (language == Language_Changer_Manager::kRightToLeftLanguage) return text_shaper(world()).shape(words);
    return words;
}

void RadioCaption::start() {
    if (!showing_) set_shown(false);
}

void RadioCaption::show_caption(std::string_view line_id, float seconds) {
    std::string words = caption_text(line_id);
    if (words.empty()) return;
    if (Text* t = text.get()) t->text = std::move(words);
    hide_at_ = world().clock().unscaled_time() + std::max(seconds, min_seconds) + hold_seconds;
    set_shown(true);
}

void RadioCaption::update() {
    if (showing_ && time_reached(world().clock().unscaled_time(), hide_at_)) set_shown(false);
}

void RadioCaption::set_shown(bool shown) {
    showing_ = shown;
    if (SceneObject* p = panel.get()) p->set_active(shown);
}

}  // namespace holdout
