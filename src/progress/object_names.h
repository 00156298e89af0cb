#pragma once
// Every tag and object name that code looks up, by name. The platform's own stay in its
// headers (it may not include the game's) and are gathered here with the game's.
// Paths run from a scene root, names separated by '/'.

#include <string>
#include <string_view>

#include "platform/engine/engine_tags.h"
#include "platform/shooter/shooter_names.h"

namespace holdout::tags {

inline constexpr std::string_view kAdsObj = "ads_obj";  // shows the interstitials and banners
inline constexpr std::string_view kInteractiveSound = "interactive_sound";  // speaks the mission's lines
inline constexpr std::string_view kHudCanvas = "HudCanvas";                 // the level's play-time canvas
inline constexpr std::string_view kStoreItemController = "store_item_controller";
inline constexpr std::string_view kStore = "store";  // the menu's item store, told what it covers
inline constexpr std::string_view kNec = "nec";      // the menu's coin offer, told what it covers
inline constexpr std::string_view kForcedFailedTut = "forced_failed_tut";  // the purchase lesson after a loss
inline constexpr std::string_view kCustomBanner = "custom_banner";         // the promotion banner

}  // namespace holdout::tags

namespace holdout::names {

// The boot scene and the menu.
inline constexpr std::string_view kConsentAccept = "consent_dialog/accept";
inline constexpr std::string_view kLoadingPanel = "loading_panel";
inline constexpr std::string_view kPlayButton = "main_menu_panel/play";
inline constexpr std::string_view kLevelSelectionPanel = "menu_canvas/level_selection_panel";
inline constexpr std::string_view kLevelGrid = "menu_canvas/level_selection_panel/grid";
inline constexpr std::string_view kLevelGridNext = "menu_canvas/level_selection_panel/grid/next";
inline constexpr std::string_view kExitPrompt = "rate_us_panel";
inline constexpr std::string_view kArmoryButton = "main_menu_panel/armory";
// The armory: the weapon panel and the upgrade panel, each with one view per weapon number.
inline constexpr std::string_view kWeaponPanel = "armory/weapon_selection";
inline constexpr std::string_view kWeaponPanelNext = "armory/weapon_selection/next_weapon";
inline constexpr std::string_view kWeaponPanelPrevious = "armory/weapon_selection/prev_weapon";
inline constexpr std::string_view kWeaponPanelFight = "armory/weapon_selection/fight";
inline constexpr std::string_view kWeaponPanelBack = "armory/weapon_selection/back";
inline constexpr std::string_view kUpgradePanel = "armory/weapons_upgrade";
inline constexpr std::string_view kUpgradePanelBack = "armory/weapons_upgrade/back";
inline std::string weapon_card(int weapon) {
    return std::string(kWeaponPanel) + "/card_" + std::to_string(weapon);
}
inline std::string weapon_buy_button(int weapon) {
    return weapon_card(weapon) + "/locked/buy";
}
inline std::string weapon_price(int weapon) {
    return weapon_buy_button(weapon) + "/price";
}
inline std::string weapon_upgrade_button(int weapon) {
    return weapon_card(weapon) + "/owned/upgrade";
}
inline std::string upgrade_view(int weapon) {
    return std::string(kUpgradePanel) + "/weapon_" + std::to_string(weapon);
}
// A row of the upgrade view: "clipsize", "damage" or "zoom".
inline std::string upgrade_row(int weapon, std::string_view stat) {
    return upgrade_view(weapon) + "/" + std::string(stat);
}
inline std::string upgrade_row_button(int weapon, std::string_view stat) {
    return upgrade_row(weapon, stat) + "/buy";
}
inline std::string upgrade_row_price(int weapon, std::string_view stat) {
    return upgrade_row(weapon, stat) + "/price";
}

// The level's play-time controls.
inline constexpr std::string_view kLookArea = "hud/look_area";
inline constexpr std::string_view kRadar = "hud/radar";
inline constexpr std::string_view kAutoFireButton = "hud/auto_fire";
inline constexpr std::string_view kWeaponSwitchButton = "hud/weapon_switch";
inline constexpr std::string_view kAirStrikeButton = "hud_items/ingame_penel/air_strike";
inline constexpr std::string_view kMedicKitButton = "hud_items/ingame_penel/medic_kit";
inline constexpr std::string_view kSecondTutorial = "tutorial/second";
inline constexpr std::string_view kTutorialPauseButton = "tutorial/pause";

// The level's panels and their buttons.
inline constexpr std::string_view kStartPanel = "start_panel";
inline constexpr std::string_view kStartButton = "start_panel/window/start";
inline constexpr std::string_view kResumeButton = "pause_panel/window/resume";
inline constexpr std::string_view kPauseSettingsBackButton = "pause_settings_panel/window/back";
inline constexpr std::string_view kLevelSuccessPanel = "level_success_panel";
inline constexpr std::string_view kNextButton = "level_success_panel/window/next";
inline constexpr std::string_view kLevelFailPanel = "level_fail_panel";
inline constexpr std::string_view kRestartButton = "level_fail_panel/window/restart";
inline constexpr std::string_view kStorePanel = "store_panel";
inline constexpr std::string_view kStoreBackButton = "store_panel/window/back";
inline constexpr std::string_view kStorePlayButton = "store_panel/window/play";
inline constexpr std::string_view kNecPanel = "nec_panel";
inline constexpr std::string_view kNecOkButton = "nec_panel/window/ok";
// The item store's pages: 0 med kits, 1 air strikes, 2 armour.
inline std::string store_tab(int page) {
    return "store_panel/window/tab_" + std::to_string(page);
}
inline std::string store_buy_button(int page, int deal) {
    return "store_panel/window/page_" + std::to_string(page) + "/deal_" + std::to_string(deal) + "/buy";
}
inline constexpr std::string_view kArmourOkButton = "armour_panel/window/ok";
inline constexpr std::string_view kRateQuestionNoButton = "want_to_rate/window/no";
inline constexpr std::string_view kRateRequestCloseButton = "rate_us_panel/window/close";
inline constexpr std::string_view kShareOfferCloseButton = "share_us_panel/window/close";
inline constexpr std::string_view kShareRewardOkButton = "share_added_coins/window/ok";
// The panel that announces the gift weapon of a mission.
inline std::string gift_panel(int mission) {
    return "gift_panel_" + std::to_string(mission);
}
inline std::string gift_panel_ok_button(int mission) {
    return gift_panel(mission) + "/window/ok";
}

}  // namespace holdout::names
