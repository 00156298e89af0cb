/*
 * Flips the privacy button between its two Animator flags, one call out and the next back.
 */
#include "ads/i_button_listner_script.h"

#include "platform/engine/animator.h"
#include "platform/engine/scene_object.h"

namespace holdout {

void i_button_listner_script::i_button_listner() {
    Animator* animator = privacy_policy_button ? privacy_policy_button->get_component<Animator>() : nullptr;
    auto set = [&](const char* flag, bool value) {
        if (animator) animator->set_bool(flag, value);
    };
    // True means the next press slides out; it flips even when no Animator is found.
    if (alter) {
        set("move_back", false);
        set("move_out", true);
        alter = false;
    } else {
        alter = true;
        set("move_out", false);
        set("move_back", true);
    }
}

}  // namespace holdout
