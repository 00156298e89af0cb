/*
 * Starts the object's audio source when the PLaySound message arrives; without a source the call
 * does nothing.
 */
#include "audio_language/footer_sound.h"

#include "platform/engine/audio_source.h"
#include "platform/engine/scene_object.h"

namespace holdout {

void FooterSound::PLaySound() {
    if (AudioSource* source = object().get_component<AudioSource>()) source->play();
}

bool FooterSound::receive_message(std::string_view name, const MessageArg& arg) {
    // Static, so the table is built at the first message and shared by all instances.
    static const auto table = MessageTable<FooterSound>().on("PLaySound", &FooterSound::PLaySound);
    return table.dispatch(*this, name, arg);
}

}  // namespace holdout
