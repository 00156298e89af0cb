/*
 * Drives the audio source on the same object. start sets it playing at volume 0.3, and the
 * "change_music" message later stops it, swaps the clip and plays again. Without an audio source
 * both calls do nothing.
 */
#include "audio_language/ingame_music.h"

#include "platform/engine/audio_source.h"
#include "platform/engine/world.h"

namespace holdout {

namespace {

constexpr float kStartVolume = 0.3f;

}  // namespace

void ingame_music::start() {
    AudioSource* source = object().get_component<AudioSource>();
    if (!source) return;
    source->play();
    source->volume = kStartVolume;
    source->refresh_volume();
}

void ingame_music::change_music(int i) {
    AudioSource* source = object().get_component<AudioSource>();
    if (!source) return;
    source->stop();
    // Only 1 picks clip1, so 0, 2 or a negative number all give clip2.
    source->clip = i == 1 ? clip1 : clip2;
    source->play();
}

bool ingame_music::receive_message(std::string_view name, const MessageArg& arg) {
    static const auto table = MessageTable<ingame_music>().on("change_music", &ingame_music::change_music);
    return table.dispatch(*this, name, arg);
}

}  // namespace holdout
