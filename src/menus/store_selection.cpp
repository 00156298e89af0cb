/*
 * Runs the item store both in the menu and inside a level, where finding a player object switches
 * it to game play. Opening it shows the current page, reads the counts and, in a level, stops the
 * clock; disabling it gives the clock back. Purchases go through the shared purchase functions,
 * and their result decides between a refreshed count with a note, the coin offer, or a note alone.
 * Other objects drive it by named messages, which receive_message() maps to methods.
 */
#include "menus/store_selection.h"
#include "audio_language/langauge_changer_ui_text.h"
#include "audio_language/translated_text.h"

#include <fmt/format.h>

#include "hud/in_game_gui.h"
#include "hud/show_values.h"
#include "level/game_manager.h"
#include "level/store_item_controller.h"
#include "menus/purchase_meta.h"
#include "platform/engine/world.h"
#include "progress/object_names.h"
#include "progress/prefs_keys.h"

namespace holdout {

namespace {

// Hides everything before showing one, so an index outside the list leaves all hidden: with three
// objects, 3 or -1 shows none.
void show_only(const std::vector<ObjectRef>& objects, int shown) {
    for (const ObjectRef& o : objects)
        if (SceneObject* s = o.get()) s->set_active(false);
    if (shown < 0 || shown >= static_cast<int>(objects.size())) return;
    if (SceneObject* s = objects[static_cast<size_t>(shown)].get()) s->set_active(true);
}

// Null when the button is gone or carries no purchase_meta; the buy methods then skip the purchase
// but still click.
const purchase_meta* meta_of(const ObjectRef& button) {
    SceneObject* o = button.get();
    return o ? o->get_component<purchase_meta>() : nullptr;
}

}  // namespace

void store_selection::start() {
    show_page();
    // This flag is only ever raised here, never lowered, and it has to be set before hold_clock(),
    // which does nothing without it.
    if (world().find_with_tag(tags::kPlayer)) is_game_play = true;
    get_count_of_items();
    hold_clock();
}

void store_selection::on_enable() {
    show_page();
    if (world().find_with_tag(tags::kPlayer)) is_game_play = true;
    hold_clock();
    get_count_of_items();
}

void store_selection::on_disable() {
    // Every way out deactivates this object, so the clock is handed back here and not in each
    // button's method.
    give_clock_back();
}

void store_selection::show_page() {
    show_only(highlight_btn, active_panel_no);
    show_only(active_panel, active_panel_no);
    show_only(highlight_panel, active_panel_no);
    // A message about an earlier purchase does not carry over to another page.
    note("");
}

// The level stands still behind the store; closing it gives back the scale it had (a level
// opened from a paused or finished state keeps that state).
void store_selection::hold_clock() {
    if (!is_game_play) return;
    GameClock& clock = world().clock();
    // Saved once per opening, since both start() and on_enable() come here. With a level at scale
    // 1, the second call finds the clock at 0; saving that would leave the level frozen after
    // closing.
    if (!held_time_scale_) held_time_scale_ = clock.time_scale();
    clock.set_time_scale(0.f);
}

void store_selection::give_clock_back() {
    if (!held_time_scale_) return;
    world().clock().set_time_scale(*held_time_scale_);
    // Emptied so that the next opening saves the scale of that moment.
    held_time_scale_.reset();
}

void store_selection::get_count_of_items() {
    const PrefsStore& prefs = world().prefs();
    total_coins = read_count(prefs, counts::kCoins);
    total_medi_pack = read_count(prefs, counts::kMedicPacks);
    total_air_strike_pack = read_count(prefs, counts::kAirStrikes);
    show_values::refresh_all(world());
    // In a level the item controller works from its own values, so it is told to recalculate after
    // the stored counts may have changed.
    if (is_game_play)
        if (SceneObject* items = world().find_with_tag(tags::kStoreItemController).get())
            if (auto* controller = items->get_component<store_item_controller>())
                controller->calculate_variable_values();
    show_armour_state();
}

void store_selection::buy_medic_pack(ObjectRef obj_clicked) {
    buy_pack(obj_clicked, counts::kMedicPacks,
             {"+{} med kit", "+{} med kits", "You cannot carry more med kits"});
}

void store_selection::buy_air_strike_pack(ObjectRef obj_clicked) {
    buy_pack(obj_clicked, counts::kAirStrikes,
             {"+{} air strike", "+{} air strikes", "You cannot carry more air strikes"});
}

// Takes amount and price from the pressed button's purchase_meta, so one method serves both kinds
// of pack. Counts are read again only after a sale, and the click is sent whatever the result.
void store_selection::buy_pack(ObjectRef obj_clicked, const StoredCount& items, const PackNotes& notes) {
    const purchase_meta* meta = meta_of(obj_clicked);
    if (meta && guard_.allow(world().clock(), meta)) {
        const int n = meta->number_of_items;
        switch (buy_items(world().prefs(), items, n, meta->price)) {
            case Purchase::bought:
                get_count_of_items();
                // The amount picks the wording: 1 gives "+1 med kit", 3 gives "+3 med kits".
                note(translated_format(world(), n == 1 ? notes.one : notes.many, n));
                break;
            case Purchase::short_of_coins:
                open_coin_offer();
                break;
            case Purchase::nothing_to_add:
                note(translated(world(), notes.full));
                break;
        }
    }
    click();
}

void store_selection::buy_armour_pack(ObjectRef obj_clicked) {
    const purchase_meta* meta = meta_of(obj_clicked);
    if (meta && guard_.allow(world().clock(), meta)) {
        // The plate is always number 0; only the price comes from the button.
        switch (buy_armour(world().prefs(), 0, meta->price)) {
            case Purchase::bought:
                get_count_of_items();
                note(translated(world(), "Armour fitted for your next mission"));
                break;
            case Purchase::short_of_coins:
                open_coin_offer();
                break;
            case Purchase::nothing_to_add:
                note(translated(world(), "Armour is already fitted for your next mission"));
                break;
        }
    }
    click();
}

// Leaves the note on the page even if there is no offer panel. The offer is told that this store
// is its previous panel.
void store_selection::open_coin_offer() {
    note(translated(world(), "Not enough coins"));
    SceneObject* offer = nec_panel.get();
    if (!offer) return;
    offer->set_active(true);
    offer->send_message("set_prev_panel", ObjectRef(&object()));
}

void store_selection::show_armour_state() {
    const bool waiting = armour_waiting(world().prefs());
    if (Text* caption = armour_caption.get())
        Langauge_Changer_UI_Text::show_key(*caption, waiting ? "FITTED" : "BUY");
    // The health shown is 100 raised by the plate's share: a share of 0.5 would read 150.
    if (Text* status = armour_status.get())
        status->text = waiting ? translated(world(), "Fitted for your next mission")
                               : translated_format(world(), "Your next mission starts at {:.0f} health",
                                                   100.f * (1.f + kArmourPlateShare));
}

void store_selection::note(const std::string& text) {
    if (Text* t = purchase_note.get()) t->text = text;
}

// Without a GameManager the mission counts as not over. A called game end settles it; otherwise
// the mission hooks, if there are any, decide.
bool store_selection::mission_over() const {
    const GameManager* manager = world().find_component<GameManager>();
    if (!manager) return false;
    if (manager->game_end_called) return true;
    const MissionHooks* hooks = manager->mission_hooks.get();
    return hooks && hooks->mission_decided();
}

// Play has three outcomes: from the menu it starts loading, after a finished mission it restarts
// the level, and during a running one it merely returns to the previous panel.
void store_selection::play_btn_pressed() {
    if (!is_game_play) {
        set_active(loading_panel, true);
        if (SceneObject* loading = loading_panel.get())
            loading->send_message("start_loading", std::string("1"));
        object().set_active(false);
    } else if (mission_over()) {
        // Closing comes before the restart because on_disable() writes back the held scale; done
        // afterwards, that would overwrite the scale of 1 set below.
        object().set_active(false);
        InGameGUI* gui = world().find_component<InGameGUI>();
        if (gui) {
            gui->restart_btn_pressed();
        } else {
            // The scale handed back may be 0 if the store was opened from a stopped level, so it
            // is set to 1 before loading.
            world().clock().set_time_scale(1.f);
            set_active(loading_panel, true);
            if (SceneObject* loading = loading_panel.get()) loading->send_message("start_loading_loaded");
        }
    } else {
        leave_to_previous_panel();
    }
    click();
}

void store_selection::back_pressed() {
    leave_to_previous_panel();
    click();
}

void store_selection::leave_to_previous_panel() {
    SceneObject* previous = prev_panel.get();
    // A recorded panel takes precedence over the home panel; with neither, the store just closes.
    if (!previous) previous = home_panel.get();
    if (previous) previous->set_active(true);
    object().set_active(false);
}

void store_selection::panel_active_click(int no) {
    open_page(no);
    click();
}

void store_selection::open_page(int no) {
    // Set before show_page(), which reads it to pick the page.
    active_panel_no = no;
    show_page();
}

void store_selection::button_active_click(int no) {
    // Moves the highlight alone; active_panel_no stays, so the next show_page() puts the highlight
    // back on the open page.
    show_only(highlight_panel, no);
    click();
}

void store_selection::click() {
    if (SceneObject* camera = world().main_camera()) camera->send_message("Click", {}, false);
}

bool store_selection::receive_message(std::string_view name, const MessageArg& arg) {
    // Built once, on the first message, and shared by all instances. The strings are what senders
    // use, so renaming a method must leave them as they are.
    static const auto table = MessageTable<store_selection>()
                                  .on("set_prev_panel", &store_selection::set_prev_panel)
                                  .on("prev_panel_rec", &store_selection::prev_panel_rec)
                                  .on("play_btn_pressed", &store_selection::play_btn_pressed)
                                  .on("back_pressed", &store_selection::back_pressed)
                                  .on("panel_active_click", &store_selection::panel_active_click)
                                  .on("open_page", &store_selection::open_page)
                                  .on("active_panel_no", &store_selection::open_page)
                                  .on("button_active_click", &store_selection::button_active_click)
                                  .on("get_count_of_items", &store_selection::get_count_of_items)
                                  .on("Hide_Banner", &store_selection::Hide_Banner);
    return table.dispatch(*this, name, arg);
}

}  // namespace holdout
