/*
 * Turns a package id into a store page and opens it, unless the id is refused.
 */
#include "ads/open_adv_games.h"

#include "ads/links.h"
#include "ads/promotion_support.h"

namespace holdout {

void open_adv_games::open_link(const std::string& pkg_id) {
    std::string page = promotion_store_link(store_page_prefix, pkg_id);
    if (!page.empty()) holdout::open_link(world(), page);
}

}  // namespace holdout
