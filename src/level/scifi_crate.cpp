/*
 * Two handlers, reached by name through the message table, switch on the listed objects and the
 * sound source of this same object.
 */
#include "level/scifi_crate.h"

#include "platform/engine/audio_source.h"

namespace holdout {

void ScifiCrate::OnThem() {
    for (const ObjectRef& o : objs) set_active(o, true);
}

void ScifiCrate::playSound() {
    // Without an AudioSource on this object the message does nothing.
    if (auto* source = object().get_component<AudioSource>()) source->set_enabled(true);
}

bool ScifiCrate::receive_message(std::string_view name, const MessageArg& arg) {
    static const auto table =
        MessageTable<ScifiCrate>().on("OnThem", &ScifiCrate::OnThem).on("playSound", &ScifiCrate::playSound);
    return table.dispatch(*this, name, arg);
}

}  // namespace holdout
