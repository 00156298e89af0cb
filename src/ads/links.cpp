/*
 * Publishes the chosen store's pages to shared strings in awake and again in start, and opens
 * addresses for the other ad components.
 */
#include "ads/links.h"

#include "platform/engine/world.h"
#include "platform/services/url_opener.h"

namespace holdout {

void links::awake() {
    publish(true);
    privacy_link = privacy_page;
    fb_link = developer_page;
}

void links::start() {
    publish(false);
}

void links::publish(bool at_creation) {
    if (plate_form == game_for::android) {
        rate_us_link = android_app_link;
        more_games_link = android_more_games;
        if (at_creation) more_games_link1 = android_more_games;
    } else {
        // This store leaves more_games_link1 untouched.
        rate_us_link = amazon_app_link;
        more_games_link = amazon_more_games;
    }
    // Must stay last: on iOS these links replace whichever store was chosen above.
    if (!runs_on_ios) return;
    rate_us_link = ios_app_link_prefix + ios_rate_app;
    more_games_link = ios_app_link_prefix + ios_more_app;
    more_games_link1 = ios_app_link_prefix + ios_more_app;
}

bool open_link(World& world, std::string_view url) {
    if (const UrlOpener* opener = world.service<UrlOpener>()) return opener->open(url);
    return UrlOpener().open(url);
}

}  // namespace holdout
