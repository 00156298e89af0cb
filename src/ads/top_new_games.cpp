/*
 * Opens a random promotion link from the catalogue found at start, or a fixed link when there is
 * no catalogue or its link is empty.
 */
#include "ads/top_new_games.h"

#include "ads/links.h"
#include "ads/server_calling.h"
#include "platform/engine/scene_object.h"

namespace holdout {

void Top_new_games::start() {
    // Without a network the button hides itself and looks up no catalogue.
    if (!network_reachable(world())) {
        object().set_active(false);
        return;
    }
    server_script = find_promotion_catalogue(world());
}

void Top_new_games::open_top_new_game() {
    std::string page;
    if (Get_Data_From_Server* catalogue = server_script.get()) page = catalogue->get_me_random_inst_link();
    if (page.empty()) page = links::more_games_link1;
    open_link(world(), page);
}

}  // namespace holdout
