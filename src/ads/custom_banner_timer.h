#pragma once
// The rotating promotion banner: a strip with a game's icon and name that changes every 6 s of
// game time; a tap opens the game's store page. It never shows this game's own page.

#include <optional>
#include <string>
#include <vector>

#include "ads/get_data_from_server.h"
#include "platform/engine/component.h"
#include "platform/engine/notification.h"
#include "platform/engine/object_ref.h"
#include "platform/engine/ui/graphic.h"

namespace holdout {

inline constexpr float kBannerRotationSeconds = 6.f;

// Where the strip stands while a panel shows, so that it covers none of the panel's words and
// buttons; a panel with no such place keeps the strip hidden while it shows.
struct BannerSpot {
    ObjectRef panel;
    bool has_room = true;
    Vec2 anchor;    // of the strip's canvas, which is also the strip's pivot
    Vec2 position;  // reference pixels from the anchor
};

class custom_banner_timer final : public Component {
  public:
    std::string MyTextFile;  // built-in list of sixteen pairs of package id and name
    std::string MyIcons;     // picture name of the built-in 4 x 4 atlas
    bool CanShowCustomBanner = true;
    ObjectRef banner_obj;  // the strip; active while the banner is shown
    Ref<Image> icon;
    Ref<Text> game_name;
    std::vector<std::string> game_images;  // entries 1-16
    std::vector<std::string> game_names;
    std::vector<std::string> games_links;
    int rand = 0;
    Ref<Get_Data_From_Server> server_script;
    ObjectRef ads_obj;
    bool Called = false;
    std::string store_page_prefix;
    std::string own_store_link;  // this game's store page: never on the strip
    // Checked in order, the first whose panel shows wins: overlays before the pages under them.
    // While none shows, the strip stands where it was built.
    std::vector<BannerSpot> spots;

    void awake() override;
    void on_enable() override;
    void on_disable() override;
    void start() override;
    void late_update() override;

    void on_btn_banner();
    void close_btn_banner();
    void disable_all();
    void open_link();

  private:
    Routine rotate();
    const BannerSpot* current_spot() const;
    bool has_room() const;
    void follow_current_panel();
    void place_strip();
    // Shows a drawn game that is not this game's own; false when the draws found none.
    bool show_another_game();

    Notification::Token subscription_ = 0;
    std::optional<BannerSpot> home_;  // where the strip was built, taken when first placed
};

}  // namespace holdout
