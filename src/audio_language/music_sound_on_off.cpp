/*
 * Copies the stored music or sound volume to the audio sources on its object. The lifecycle
 * methods all run follow_volume, which collects the sources afresh and touches only those whose
 * volume differs. A separate message plays the victory jingle.
 */
#include "audio_language/music_sound_on_off.h"

#include "platform/engine/audio_source.h"
#include "platform/engine/world.h"
#include "progress/prefs_keys.h"

namespace holdout {

void music_sound_on_off::collect_sources() {
    AudioSources.clear();
    for (AudioSource* source : object().get_components<AudioSource>()) AudioSources.emplace_back(source);
}

void music_sound_on_off::follow_volume() {
    collect_sources();
    // A missing key reads 0: silent until the boot scene has stored the first-run volumes.
    float volume = world().prefs().get_float(isMusic ? keys::kMusicValue : keys::kSoundValue);
    for (const Ref<AudioSource>& ref : AudioSources) {
        AudioSource* source = ref.get();
        // The comparison keeps the per-frame call cheap: refresh_volume runs only after a real
        // change.
        if (!source || source->volume == volume) continue;
        source->volume = volume;
        source->refresh_volume();
    }
}

void music_sound_on_off::stop_ingame_play_vic() {
    // Sound followers, and music followers without a jingle, ignore the message. Nothing is
    // stopped here; the jingle is a one-shot on the first source.
    if (!isMusic || !victory_sound) return;
    collect_sources();
    if (AudioSources.empty()) return;
    if (AudioSource* source = AudioSources.front().get()) source->play_one_shot(*victory_sound);
}

bool music_sound_on_off::receive_message(std::string_view name, const MessageArg& arg) {
    static const auto table = MessageTable<music_sound_on_off>().on(
        "stop_ingame_play_vic", &music_sound_on_off::stop_ingame_play_vic);
    return table.dispatch(*this, name, arg);
}

}  // namespace holdout
