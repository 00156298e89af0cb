/*
 * Runs an icon tile: each enabling rebuilds the game lists and starts a routine that draws a
 * random entry every few seconds. The drawn index is kept in rand, which is how a tap opens the
 * game on display.
 */
#include "ads/native_icon_ad.h"

#include <spdlog/spdlog.h>

#include "ads/links.h"
#include "ads/server_calling.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/world.h"

namespace holdout {

void native_icon_ad::on_enable() {
    if (!network_reachable(world())) {
        object().set_active(false);
        return;
    }
    read_built_in_games(world(), MyTextFile, MyIcons, store_page_prefix, false, game_images, game_names,
                        games_links);
    // Built-in games are read first because the overlay replaces only entries that already exist,
    // leaving the rest as a fallback.
    server_script = find_promotion_catalogue(world());
    if (Get_Data_From_Server* catalogue = server_script.get(); catalogue && !server_games_off)
        overlay_downloaded_games(*catalogue, game_images, game_names, games_links);
    start_routine(rotate());
}

void native_icon_ad::start() {
    server_script = find_promotion_catalogue(world());
}

void native_icon_ad::on_disable() {
    stop_all_routines();
}

void native_icon_ad::on_destroy() {
    stop_all_routines();
}

void native_icon_ad::open_link() {
    // Before the first draw rand is 0, the unused entry, and a tap does nothing.
    if (rand > 0 && rand < static_cast<int>(games_links.size()))
        holdout::open_link(world(), games_links[rand]);
}

void native_icon_ad::open_sponsored_link() {
    holdout::open_link(world(), sponsored_page);
}

Routine native_icon_ad::rotate() {
    while (true) {
        const int games = std::min<int>(kPromotedGames + 1, static_cast<int>(game_images.size()));
        // At least 2 keeps the range from being empty. With no images, games is 0, the draw gives
        // 1 and the next line ends the routine.
        rand = world().random().range(1, std::max(games, 2));
        if (rand >= games || game_images[rand].empty()) co_return;
        Image* shown = icon.get();
        if (shown) shown->sprite = game_images[rand];
        if (Text* name = game_name.get(); name && rand < static_cast<int>(game_names.size()))
            name->text = drawable_name(game_names[rand]);
        if (!shown && world().development_build())
            spdlog::error("Icon or game name {} is not assigned", object().name());
        co_await wait_seconds(kIconRotationSeconds);
    }
}

}  // namespace holdout
