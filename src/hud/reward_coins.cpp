/*
 * Stands in for a menu page: enabling hides the active ones and remembers the last it hid, and
 * ok_pressed closes this panel and shows that page again.
 */
#include "hud/reward_coins.h"

#include "platform/engine/world.h"

namespace holdout {

void reward_coins::cover(const ObjectRef& page) {
    SceneObject* o = page.get();
    // A page not on screen is passed over, so it cannot displace the remembered one.
    if (!o || !o->active_in_hierarchy()) return;
    prev_panel = page;
    o->set_active(false);
}

void reward_coins::on_enable() {
    for (const ObjectRef* page :
         {&main_menu_panel, &setting_menu_panel, &level_selection_panel, &character_Selection})
        cover(*page);
}

void reward_coins::start() {
    // Catches a character page shown since on_enable; if it is already hidden, nothing changes.
    cover(character_Selection);
}

void reward_coins::ok_pressed() {
    object().set_active(false);
    if (SceneObject* page = prev_panel.get()) page->set_active(true);
    if (SceneObject* camera = world().main_camera()) camera->send_message("Click", {}, false);
}

bool reward_coins::receive_message(std::string_view name, const MessageArg& arg) {
    static const auto table =
        MessageTable<reward_coins>().on("set_prev_panel", &reward_coins::set_prev_panel);
    return table.dispatch(*this, name, arg);
}

}  // namespace holdout
