#pragma once
// The pages the game opens: its store page, the maker's more-games pages and the privacy page,
// published as shared strings that the menus and the level's prompts read.

#include <string>
#include <string_view>

#include "platform/engine/component.h"
#include "platform/engine/run_state.h"

namespace holdout {

class links final : public Component {
  public:
    std::string android_app_link;    // this game's store page
    std::string android_more_games;  // the maker's developer page in the store
    std::string privacy_page;        // the maker's privacy-policy page

    static inline RunState<std::string> rate_us_link{""};
    static inline RunState<std::string> more_games_link{""};
    static inline RunState<std::string> more_games_link1{""};
    static inline RunState<std::string> privacy_link{""};

    void awake() override;
    void start() override;

  private:
    void publish();
};

class World;

// Opens a page through the world's link opener (log only when it has none). False when the
// opener refused the link or the system could not open it.
bool open_link(World& world, std::string_view url);

}  // namespace holdout
