#pragma once
// The item store: med kits, air strikes and armour for coins, one page per kind behind tabs.
// The menu opens it on a chosen page; in a level it opens from the item buttons and the
// failure panel and holds the game's clock while it is shown.

#include <optional>
#include <vector>

#include "platform/engine/scene_object.h"
#include "platform/engine/ui/graphic.h"
#include "progress/store_purchase.h"

namespace holdout {

class store_selection final : public Component {
  public:
    ObjectRef nec_panel;
    ObjectRef loading_panel;
    bool is_game_play = false;
    int total_coins = 0;
    int total_medi_pack = 0;
    int total_air_strike_pack = 0;
    std::vector<ObjectRef> highlight_btn;
    std::vector<ObjectRef> active_panel;
    std::vector<ObjectRef> highlight_panel;
    ObjectRef prev_panel;
    ObjectRef prev_panel_for_header;
    int active_panel_no = 0;
    // Where back and play lead when no panel was recorded: the menu's main panel, or the
    // level's item buttons.
    ObjectRef home_panel;
    Ref<Text> purchase_note;   // what the last press bought, or why it bought nothing
    Ref<Text> armour_caption;  // the armour button's caption
    Ref<Text> armour_status;   // whether a plate waits for the next mission

    void start() override;
    void on_enable() override;
    void on_disable() override;

    void play_btn_pressed();
    void buy_medic_pack(ObjectRef obj_clicked);
    void buy_air_strike_pack(ObjectRef obj_clicked);
    void buy_armour_pack(ObjectRef obj_clicked);
    void back_pressed();
    void get_count_of_items();
    void set_prev_panel(ObjectRef obj) { prev_panel = obj; }
    void prev_panel_rec(ObjectRef obj) { prev_panel_for_header = obj; }
    void panel_active_click(int no);
    void button_active_click(int no);
    // Shows page `no` without the tap's sound: the menu and the level open the store on the page
    // they choose (also the named messages "open_page" and "active_panel_no").
    void open_page(int no);
    void Hide_Banner() {}

    bool receive_message(std::string_view name, const MessageArg& arg) override;

  private:
    void show_page();
    void hold_clock();
    void give_clock_back();
    bool mission_over() const;
    // What the purchase note says: one pack or several bought ("{}" is the number), or none taken.
    struct PackNotes {
        const char* one;
        const char* many;
        const char* full;
    };
    void buy_pack(ObjectRef obj_clicked, const StoredCount& items, const PackNotes& notes);
    void open_coin_offer();
    void show_armour_state();
    void note(const std::string& text);
    void leave_to_previous_panel();
    void click();

    std::optional<float> held_time_scale_;  // the scale the store took from the level
    PurchaseGuard guard_;
};

}  // namespace holdout
