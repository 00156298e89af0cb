#pragma once
// What the two older stores drawn through the immediate-mode interface share: the cached
// counts, the deals, the layout in a design resolution scaled to the screen, the pause while
// open and the not-enough-coins prompt. `store` and `store1` differ in their first-run values
// and in what they offer besides med kits and air strikes.

#include <optional>
#include <string>
#include <vector>

#include "platform/engine/scene_object.h"
#include "progress/store_purchase.h"

namespace holdout {

class ImmediateGui;

class immediate_store : public Component {
  public:
    float native_width = 1280.f;
    float native_height = 720.f;
    bool called = false;  // the pause was applied
    int total_coins = 0;
    bool show_not_enough_propmt = false;
    bool show_money_deals = false;
    int total_medi_pack = 0;
    int total_air_strike_pack = 0;
    bool is_store_selected = false;  // the store is open
    bool is_game_play = false;
    // Design-resolution rectangles, origin top left. A deal's button and label are placed
    // like the first deal's, one step to the right per deal.
    Rect store_bgR{140, 60, 1000, 600};
    Rect total_coins_labelR{840, 80, 280, 60};
    Rect play_btnR{900, 560, 220, 96};
    Rect medi_pack_screen_btnR{180, 220, 220, 110};
    Rect medi_pack_labelR{180, 170, 700, 44};
    std::vector<int> medi_prices{100, 250, 450};
    std::vector<int> medi_pack_deal{1, 3, 6};
    Rect air_strike_screen_btnR{180, 400, 220, 110};
    Rect air_strike_labelR{180, 350, 700, 44};
    std::vector<int> air_strike_prices{150, 400, 700};
    std::vector<int> air_strike_pack_deal{1, 3, 6};
    Rect back_btnR{160, 80, 160, 96};
    Rect not_coin_main_bgR{340, 200, 600, 320};
    Rect not_coin_bgR{380, 240, 520, 120};
    Rect ok_btnR{420, 400, 200, 96};
    ObjectRef loading_panel;  // play outside a level starts the mission behind it

    void awake() override;
    void start() override;
    void on_enable() override;
    void on_disable() override;
    void on_gui(ImmediateGui& gui) override;

    virtual void set_player_prefs() = 0;
    void get_count_of_items();
    void buy_medic_pack(int medic_count, int current_price);
    void buy_air_strike_pack(int air_strike_count, int current_price);
    void open_store();

    bool receive_message(std::string_view name, const MessageArg& arg) override;

  protected:
    // What a store offers besides the two kinds of deal, drawn after them.
    virtual void draw_more_offers(ImmediateGui& gui) { (void)gui; }
    virtual void draw_more_prompt_buttons(ImmediateGui& gui) { (void)gui; }
    void close_store();

  private:
    void draw_store(ImmediateGui& gui);
    void draw_not_enough_prompt(ImmediateGui& gui);
    void buy(const StoredCount& items, int& cached, int count, int price);
    void start_play();

    std::optional<float> held_time_scale_;
    PurchaseGuard guard_;
};

// The place of deal `i` of a row whose first deal sits at `first`.
Rect deal_rect(Rect first, size_t i);

}  // namespace holdout
