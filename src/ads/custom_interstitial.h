#pragma once
// The promotion picture: when the ad orchestration hands a placement over to the game's own
// promotion, a full-screen picture of another of the maker's games is shown; a tap opens its
// store page and closing returns to the panel the player was in, with that panel's banner.

#include <optional>
#include <string>
#include <vector>

#include "ads/get_data_from_server.h"
#include "platform/engine/component.h"
#include "platform/engine/notification.h"
#include "platform/engine/object_ref.h"
#include "platform/engine/run_state.h"
#include "platform/engine/ui/graphic.h"

namespace holdout {

// Sent to the panel that a closed picture returns to: its banner policy shows its banner again.
inline constexpr const char* kRestorePanelBanner = "restore_panel_banner";

class Custom_Interstitial : public Component {
  public:
    bool IsInGame = false;
    // The level interface's panels, in the order that decides which banner a close restores.
    ObjectRef LevelStartPanel, PausePanel, VictoryPanel, FailPanel, SettingsPanel, RateUsPanel;
    ObjectRef TimerImageObj;               // the countdown, or none
    Ref<RawImage> inst_bg;                 // its object is the visible picture
    std::vector<std::string> inst_images;  // built-in picture names, entries 1-5
    std::vector<std::string> links;        // their store links, same indices
    Ref<Get_Data_From_Server> server_obj;
    // A promotion picture is on screen.
    static inline RunState<bool> custom_ins_started{false};
    ObjectRef ads_obj;
    std::string SelectedLink;
    std::string own_store_link;  // this game's store page: never promoted
    std::string privacy_page;    // the advertising network's privacy page

    void awake() override;
    void on_enable() override;
    void on_disable() override;
    void start() override;
    void on_destroy() override;

    void Show_Custom_Interstitial();
    void open_game();
    void open_privacy();
    void UI_Close_btn();
    void Hide_Banner();
    bool shown() const;
    // "Show_Custom_Interstitial" as a named message, for scenarios and scene data.
    bool receive_message(std::string_view name, const MessageArg& arg) override;

  private:
    void close_btn();
    // The entry to show: drawn from 1-5, never this game's own page; none when the draws ran out.
    std::optional<int> draw_entry();
    bool entry_present(int a) const;
    std::vector<ObjectRef> panels() const;

    Notification::Token subscription_ = 0;
};

}  // namespace holdout
