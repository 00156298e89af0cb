/*
 * Closes the coin offer and brings back the panel it was opened from, which the opener names
 * beforehand with the "set_prev_panel" message.
 */
#include "menus/nec_selection.h"

#include <spdlog/spdlog.h>

#include "platform/engine/world.h"

namespace holdout {

void nec_selection::ok_pressed() {
    // With no previous panel set, the offer still closes.
    if (SceneObject* prev = prev_panel.get()) prev->set_active(true);
    object().set_active(false);
    click();
}

void nec_selection::get_coins_pressed() {
    spdlog::info("coin offer: no rewarded video to offer yet");
    click();
}

void nec_selection::click() {
    if (SceneObject* camera = world().main_camera()) camera->send_message("Click", {}, false);
}

bool nec_selection::receive_message(std::string_view name, const MessageArg& arg) {
    // Built once, at the first message, and shared by all instances, so each dispatch passes its
    // own object.
    static const auto table = MessageTable<nec_selection>()
                                  .on("set_prev_panel", &nec_selection::set_prev_panel)
                                  .on("ok_pressed", &nec_selection::ok_pressed)
                                  .on("get_coins_pressed", &nec_selection::get_coins_pressed);
    return table.dispatch(*this, name, arg);
}

}  // namespace holdout
