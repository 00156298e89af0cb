#pragma once
// The pages the game opens: its store page, the maker's more-games pages and the privacy page,
// published as shared strings that the menus and the level's prompts read. The build's target
// store decides which store's pages they are.

#include <string>
#include <string_view>

#include "platform/engine/component.h"
#include "platform/engine/run_state.h"

namespace holdout {

enum class game_for { android = 0, amazon = 1 };

class links final : public Component {
  public:
    game_for plate_form = game_for::android;
    std::string android_app_link;    // this game's store page
    std::string android_more_games;  // the maker's developer page in the store
    std::string ios_rate_app;        // numeric app ids in the iOS store
    std::string ios_more_app;
    std::string ios_app_link_prefix;  // an iOS store app link is this followed by an app id
    bool runs_on_ios = false;         // the desktop and Android builds never do
    std::string amazon_app_link;      // this game in the alternative store
    std::string amazon_more_games;    // the maker's games there, its query key showAll set to 1
    std::string privacy_page;         // the maker's privacy-policy page
    std::string developer_page;       // the maker's own page

    static inline RunState<std::string> rate_us_link{""};
    static inline RunState<std::string> more_games_link{""};
    static inline RunState<std::string> more_games_link1{""};
    static inline RunState<std::string> privacy_link{""};
    static inline RunState<std::string> fb_link{""};

    void awake() override;
    void start() override;

  private:
    void publish(bool at_creation);
};

class World;

// Opens a page through the world's link opener (log only when it has none). False when the
// opener refused the link or the system could not open it.
bool open_link(World& world, std::string_view url);

}  // namespace holdout
