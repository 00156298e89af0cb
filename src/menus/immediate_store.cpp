/*
 * Draws a store through the immediate-mode interface and runs its purchases. While enabled it is
 * registered for on_gui, which draws nothing until open_store sets is_store_selected; the first
 * draw after that stops the clock, and close_store gives it back its speed. Buttons act inside the
 * draw call itself: a press on a deal passes the purchase guard, then buy changes the stored
 * counts and refreshes the copies shown.
 */
#include "menus/immediate_store.h"
#include "audio_language/translated_text.h"

#include <fmt/format.h>

#include "platform/engine/ui/immediate_gui.h"
#include "platform/engine/world.h"
#include "progress/object_names.h"
#include "progress/prefs_keys.h"
#include "progress/stored_counts.h"

namespace holdout {

namespace {

constexpr float kDealGap = 20.f;  // design pixels between two deal buttons

}  // namespace

Rect deal_rect(Rect first, size_t i) {
    // With a first button at x 180 and 220 wide, deal 2 moves right by 2 * (220 + 20) = 480, to x
    // 660.
    first.x += static_cast<float>(i) * (first.w + kDealGap);
    return first;
}

void immediate_store::awake() {
    is_store_selected = false;
    // Supplied by the derived store, and run here so that its first-run values exist before start
    // reads the counts.
    set_player_prefs();
}

void immediate_store::start() {
    // A tagged player means the store runs inside a level: the PLAY button is then left out and
    // count changes are announced as "refresh_values".
    if (world().find_with_tag(tags::kPlayer)) is_game_play = true;
    get_count_of_items();
}

void immediate_store::on_enable() {
    world().immediate_gui().add(*this);
}

void immediate_store::on_disable() {
    world().immediate_gui().remove(*this);
    // A store disabled while open gets no more draw calls, so its BACK button could not restart
    // the clock; closing here does.
    if (is_store_selected) close_store();
}

// The counts shown are read again on opening: coins may have been earned or spent elsewhere
// since the store first ran.
void immediate_store::open_store() {
    is_store_selected = true;
    get_count_of_items();
}

void immediate_store::get_count_of_items() {
    const PrefsStore& prefs = world().prefs();
    total_coins = read_count(prefs, counts::kCoins);
    total_medi_pack = read_count(prefs, counts::kMedicPacks);
    total_air_strike_pack = read_count(prefs, counts::kAirStrikes);
    if (is_game_play) object().send_message("refresh_values", {}, false);
}

void immediate_store::buy_medic_pack(int medic_count, int current_price) {
    buy(counts::kMedicPacks, total_medi_pack, medic_count, current_price);
}

void immediate_store::buy_air_strike_pack(int air_strike_count, int current_price) {
    buy(counts::kAirStrikes, total_air_strike_pack, air_strike_count, current_price);
}

// The stored balance and count decide, not the copies shown: coins granted while the store
// is open are neither lost nor spent twice.
void immediate_store::buy(const StoredCount& items, int& cached, int count, int price) {
    const Purchase result = buy_items(world().prefs(), items, count, price);
    if (result != Purchase::bought) {
        // Only a shortage of coins raises the prompt; any other refusal passes without one.
        show_not_enough_propmt = result == Purchase::short_of_coins;
        return;
    }
    cached = read_count(world().prefs(), items);
    get_count_of_items();
}

void immediate_store::close_store() {
    is_store_selected = false;
    called = false;
    // Restores the saved speed, not 1, so a game that was already slowed stays slowed. Nothing is
    // saved if the store was opened but not yet drawn, and the clock is then left alone.
    if (held_time_scale_) world().clock().set_time_scale(*held_time_scale_);
    held_time_scale_.reset();
}

void immediate_store::start_play() {
    // Closing comes first so that the clock runs again before the loading panel is started.
    close_store();
    object().send_message("start_play", {}, false);
    if (SceneObject* loading = loading_panel.get()) {
        loading->set_active(true);
        loading->send_message("start_loading", std::string("1"));
    }
}

void immediate_store::on_gui(ImmediateGui& gui) {
    if (!is_store_selected) {
        called = false;
        return;
    }
    // Done once per opening: a second pass would save the 0 set here, and closing would leave the
    // game stopped.
    if (!called) {
        called = true;
        held_time_scale_ = world().clock().time_scale();
        world().clock().set_time_scale(0.f);
    }
    const Vec2 canvas = gui.canvas_size();
    // Maps the design rectangles to the screen: with the default 1280 by 720, a canvas of 1920 by
    // 1080 gives a scale of 1.5 both ways.
    gui.set_scale({canvas.x / native_width, canvas.y / native_height});
    if (show_not_enough_propmt)
        draw_not_enough_prompt(gui);
    else
        draw_store(gui);
}

void immediate_store::draw_store(ImmediateGui& gui) {
    gui.box(store_bgR);
    gui.label(total_coins_labelR, translated_format(world(), "COINS {}", total_coins), 30);
    if (!is_game_play && gui.button(play_btnR, translated(world(), "PLAY"))) {
        start_play();
        // Leaves at once, since the store is now closed and its remaining buttons must not act in
        // this pass.
        return;
    }
    if (gui.button(back_btnR, translated(world(), "BACK"))) {
        close_store();
        return;
    }
    gui.label(medi_pack_labelR, translated_format(world(), "MED KITS  (you have {})", total_medi_pack), 26);
    // Stops at the shorter list, so a deal without a price is not offered. The guard is asked only
    // after a press and is given the address of the deal's entry, which differs from deal to deal.
    for (size_t i = 0; i < medi_pack_deal.size() && i < medi_prices.size(); ++i)
        if (gui.button(deal_rect(medi_pack_screen_btnR, i),
                       translated_format(world(), "{} for {}", medi_pack_deal[i], medi_prices[i])) &&
            guard_.allow(world().clock(), &medi_pack_deal[i]))
            buy_medic_pack(medi_pack_deal[i], medi_prices[i]);
    gui.label(air_strike_labelR,
              translated_format(world(), "AIR STRIKES  (you have {})", total_air_strike_pack), 26);
    for (size_t i = 0; i < air_strike_pack_deal.size() && i < air_strike_prices.size(); ++i)
        if (gui.button(
                deal_rect(air_strike_screen_btnR, i),
                translated_format(world(), "{} for {}", air_strike_pack_deal[i], air_strike_prices[i])) &&
            guard_.allow(world().clock(), &air_strike_pack_deal[i]))
            buy_air_strike_pack(air_strike_pack_deal[i], air_strike_prices[i]);
    draw_more_offers(gui);
}

void immediate_store::draw_not_enough_prompt(ImmediateGui& gui) {
    gui.box(not_coin_main_bgR);
    gui.box(not_coin_bgR, translated(world(), "Not enough coins"));
    // Drops only the prompt: the store stays open and paused, and is drawn again on the next pass.
    if (gui.button(ok_btnR, translated(world(), "OK"))) show_not_enough_propmt = false;
    draw_more_prompt_buttons(gui);
}

bool immediate_store::receive_message(std::string_view name, const MessageArg& arg) {
    static const auto table = MessageTable<immediate_store>()
                                  .on("open_store", &immediate_store::open_store)
                                  .on("get_count_of_items", &immediate_store::get_count_of_items);
    return table.dispatch(*this, name, arg);
}

}  // namespace holdout
