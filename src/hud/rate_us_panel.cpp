/*
 * Handles the buttons of a panel that replaces a menu page: enabling hides the page, and the
 * handlers that lead back to the menu hide the panel and show the page again. The in-game handlers
 * only close the panel. Button messages arrive by name through receive_message.
 */
#include "hud/rate_us_panel.h"

#include "ads/links.h"
#include "platform/engine/world.h"
#include "progress/prefs_keys.h"

namespace holdout {

void rate_us_panel::on_enable() {
    if (SceneObject* page = mainmenuPanel.get(); page && page->active_self()) page->set_active(false);
}

void rate_us_panel::play_click_sound() {
    // The sound is requested by message from the main camera; without a camera the press still
    // works, silently.
    if (SceneObject* camera = world().main_camera()) camera->send_message("play_click_sound", {}, false);
}

void rate_us_panel::YesPressed() {
    play_click_sound();
    world().request_quit();
}

void rate_us_panel::NoPressed() {
    play_click_sound();
    object().set_active(false);
    set_active(mainmenuPanel, true);
}

void rate_us_panel::rate_us_pressed() {
    // The result is ignored here: the menu returns even if the link was refused, and
    // kRateUsPressed is not set.
    open_link(world(), links::rate_us_link.get());
    object().set_active(false);
    // The menu's banner is hidden here too, but the menu shows none.
    set_active(mainmenuPanel, true);
}

void rate_us_panel::rate_us_ingame_pressed() {
    // Only a page that really opened counts as rated: a refused link must not end the requests.
    if (open_link(world(), links::rate_us_link.get())) world().prefs().set_int(keys::kRateUsPressed, 1);
    // Closes whether or not the page opened; only the stored flag depends on that.
    object().set_active(false);
}

void rate_us_panel::close_ingame_pressed() {
    object().set_active(false);
}

void rate_us_panel::close_main_menu_pressed() {
    // Quits as YesPressed does, but without the click sound.
    world().request_quit();
}

bool rate_us_panel::receive_message(std::string_view name, const MessageArg& arg) {
    // One table serves all panels, so dispatch is handed the instance to act on. The strings are
    // the names senders use and must stay the same if a method is renamed.
    static const auto table = MessageTable<rate_us_panel>()
                                  .on("YesPressed", &rate_us_panel::YesPressed)
                                  .on("NoPressed", &rate_us_panel::NoPressed)
                                  .on("rate_us_pressed", &rate_us_panel::rate_us_pressed)
                                  .on("rate_us_ingame_pressed", &rate_us_panel::rate_us_ingame_pressed)
                                  .on("close_ingame_pressed", &rate_us_panel::close_ingame_pressed)
                                  .on("close_main_menu_pressed", &rate_us_panel::close_main_menu_pressed);
    return table.dispatch(*this, name, arg);
}

}  // namespace holdout
