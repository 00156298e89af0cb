#pragma once
// A rotating promotion icon tile: a game's icon and name that change every 3 s of game time; a
// tap opens the game's store page.

#include <string>
#include <vector>

#include "ads/get_data_from_server.h"
#include "platform/engine/component.h"
#include "platform/engine/ui/graphic.h"

namespace holdout {

inline constexpr float kIconRotationSeconds = 3.f;

class native_icon_ad final : public Component {
  public:
    std::string MyTextFile;         // built-in list of sixteen pairs of package id and name
    std::string MyIcons;            // picture name of the built-in 4 x 4 atlas
    bool server_games_off = false;  // ignore downloaded entries
    Ref<Image> icon;
    Ref<Text> game_name;
    std::vector<std::string> game_images;  // entries 1-16
    std::vector<std::string> game_names;
    std::vector<std::string> games_links;
    Ref<Get_Data_From_Server> server_script;
    int rand = 0;
    std::string store_page_prefix;
    std::string sponsored_page;  // the advertising network's privacy page

    void on_enable() override;
    void start() override;
    void on_disable() override;
    void on_destroy() override;

    void open_link();
    void open_sponsored_link();

  private:
    Routine rotate();
};

}  // namespace holdout
