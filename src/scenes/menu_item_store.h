#pragma once
// The item store panel (tabs and pages of med kits, air strikes and armour) and the coin offer
// panel it opens when coins are short; the same pair serves the menu and the level.

#include "menus/main_menu_1.h"
#include "menus/store_selection.h"
#include "scenes/game_config.h"

namespace holdout {

struct ItemStorePanels {
    ObjectRef store;  // tagged "store", carries `shop`
    ObjectRef nec;    // tagged "nec", carries nec_selection
    Ref<store_selection> shop;
};

// The menu's pair, both inactive; back without a recorded panel shows the menu's main panel.
// Play starts a mission through the shop's `loading_panel`, set once the menu has one.
ItemStorePanels build_item_store_panel(Scene& scene, const GameConfig& config, main_menu_1& menu);
// The level's pair, both inactive, over every other panel of the level; `item_buttons` is the
// panel back returns to when none was recorded.
store_selection& build_level_item_store(Scene& scene, const GameConfig& config, ObjectRef item_buttons);

}  // namespace holdout
