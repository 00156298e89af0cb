/*
 * Picks between two sprites from a stored string, with one message for the music key and another
 * for the sound key. The stored value decides, not the icon now showing, so the setting must be
 * saved before the message is sent.
 */
#include "hud/sprite_switch.h"

#include "platform/engine/world.h"
#include "progress/prefs_keys.h"

namespace holdout {

void sprite_switch::show_for(std::string_view key) {
    // Only the exact muted value selects image_2; any other string selects image_1.
    if (Image* image = image_com.get())
        image->sprite = world().prefs().get_string(key) == keys::kMuted ? image_2 : image_1;
}

void sprite_switch::sprite_swap() {
    show_for(keys::kMusic);
}

void sprite_switch::sprite_swap2() {
    show_for(keys::kSound);
}

bool sprite_switch::receive_message(std::string_view name, const MessageArg& arg) {
    static const auto table = MessageTable<sprite_switch>()
                                  .on("sprite_swap", &sprite_switch::sprite_swap)
                                  .on("sprite_swap2", &sprite_switch::sprite_swap2);
    return table.dispatch(*this, name, arg);
}

}  // namespace holdout
