#include "ads/links.h"

#include "platform/engine/world.h"
#include "platform/services/url_opener.h"

namespace holdout {

void links::awake() {
    publish();
    more_games_link1 = android_more_games;
    privacy_link = privacy_page;
}

void links::start() {
    publish();
}

void links::publish() {
    rate_us_link = android_app_link;
    more_games_link = android_more_games;
}

bool open_link(World& world, std::string_view url) {
    if (const UrlOpener* opener = world.service<UrlOpener>()) return opener->open(url);
    return UrlOpener().open(url);
}

}  // namespace holdout
