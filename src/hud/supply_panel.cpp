/*
 * Shows the stored air strike and med kit counts each time the panel is enabled, and hands control
 * back when it closes. The opener must pass its own panel through set_prev_panel first, or closing
 * brings nothing back.
 */
#include "hud/supply_panel.h"

#include "platform/engine/world.h"
#include "progress/object_names.h"
#include "progress/prefs_keys.h"
#include "progress/stored_counts.h"

namespace holdout {

// Counts are read only here, so a change while the panel is open shows at the next opening.
void SupplyPanel::on_enable() {
    PrefsStore& prefs = world().prefs();
    if (auto* t = air_strikes_text.get())
        t->text = "Air strikes: " + std::to_string(read_count(prefs, counts::kAirStrikes));
    if (auto* t = med_kits_text.get())
        t->text = "Med kits: " + std::to_string(read_count(prefs, counts::kMedicPacks));
}

void SupplyPanel::back_pressed() {
    object().set_active(false);
    if (auto* prev = prev_panel.get()) prev->set_active(true);
    // Asks the in-game HUD to refresh its values as play returns to the earlier panel.
    if (auto* gui = world().find_with_tag(tags::kInGameGui).get()) gui->send_message("refresh_values", {}, false);
    if (auto* camera = world().main_camera()) camera->send_message("Click", {}, false);
}

bool SupplyPanel::receive_message(std::string_view name, const MessageArg& arg) {
    static const auto table = MessageTable<SupplyPanel>()
                                  .on("set_prev_panel", &SupplyPanel::set_prev_panel)
                                  .on("back_pressed", &SupplyPanel::back_pressed);
    return table.dispatch(*this, name, arg);
}

}  // namespace holdout
