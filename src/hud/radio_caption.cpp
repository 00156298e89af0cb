/*
 * Shows one caption at a time until unscaled time reaches its deadline. An id found among the
 * sound captions waits its turn in a bounded queue, which update drains as captions end; other ids
 * count as radio lines and replace what is showing. The queue survives such a replacement and goes
 * on after it.
 */
#include "hud/radio_caption.h"

#include <algorithm>

#include "audio_language/language_changer_manager.h"
#include "audio_language/radio_lines.h"
#include "audio_language/sound_captions.h"
#include "audio_language/translated_text.h"
#include "platform/engine/world.h"
#include "platform/services/icu_text_shaper.h"
#include "progress/prefs_keys.h"

namespace holdout {

std::string RadioCaption::caption_text(std::string_view line_id) const {
    if (const SoundCaption* sound = find_sound_caption(line_id))
        return translated(world(), std::string(sound->caption));
    const int language = world().prefs().get_int(keys::kLanguageSelected);
    std::string words(radio_caption(line_id, language));
    // Only radio lines are shaped here; sound captions have already returned through translated.
    if (language == Language_Changer_Manager::kRightToLeftLanguage) return text_shaper(world()).shape(words);
    return words;
}

void RadioCaption::start() {
    // A caption requested before start ran stays up.
    if (!showing_) set_shown(false);
}

void RadioCaption::show_caption(std::string_view line_id, float seconds) {
    const SoundCaption* sound = find_sound_caption(line_id);
    if (!sound || !showing_) {
        show_now(line_id, sound ? std::max(seconds, sound->seconds) : seconds);
        return;
    }
    // The same sound again while its caption is up only keeps it up.
    if (shown_id_ == line_id) {
        // The later deadline wins, so a repeat cannot cut short a caption that was given a longer
        // time.
        hide_at_ = std::max(hide_at_, world().clock().unscaled_time() + sound->seconds + hold_seconds);
        return;
    }
    // A sound already in the queue is not added again, so a rapid repeat cannot fill the places of
    // other sounds.
    const bool already_waiting =
        std::any_of(waiting_.begin(), waiting_.end(), [&](const Waiting& w) { return w.id == line_id; });
    if (!already_waiting && waiting_.size() < max_waiting)
        waiting_.push_back({std::string(line_id), std::max(seconds, sound->seconds)});
}

void RadioCaption::show_now(std::string_view id, float seconds) {
    std::string words = caption_text(id);
    // An id without words leaves the current caption and its deadline untouched.
    if (words.empty()) return;
    if (Text* t = text.get()) t->text = std::move(words);
    shown_id_ = std::string(id);
    hide_at_ = world().clock().unscaled_time() + std::max(seconds, min_seconds) + hold_seconds;
    set_shown(true);
}

void RadioCaption::update() {
    if (!showing_ || !time_reached(world().clock().unscaled_time(), hide_at_)) return;
    set_shown(false);
    if (waiting_.empty()) return;
    // Moved out before the pop, because the entry must outlive its place in the queue.
    Waiting next = std::move(waiting_.front());
    waiting_.pop_front();
    show_now(next.id, next.seconds);
}

void RadioCaption::set_shown(bool shown) {
    showing_ = shown;
    if (!shown) shown_id_.clear();
    if (SceneObject* p = panel.get()) p->set_active(shown);
}

}  // namespace holdout
