/*
 * Runs one rewarded-video offer from showing its button to paying the reward. Boolean flags set on
 * the component pick the kind of offer; where several are set, the first match in each if-chain
 * wins. Enabling checks the network and the ad manager and shows or hides the button. A press asks
 * for a video and, once one starts, registers this object with the ad manager; the end of the
 * video arrives in VideoAdCompleted, which writes the reward to the prefs. Weapon and item rewards
 * then hide the button and poll until another video is ready.
 */
#include "hud/reward_video_interface.h"

#include <string>

#include "ads/ad_manager.h"
#include "hud/in_game_gui.h"
#include "hud/show_values.h"
#include "platform/engine/world.h"
#include "platform/services/reachability.h"
#include "progress/object_names.h"
#include "progress/prefs_keys.h"

namespace holdout {

namespace {

// Each weapon has its own counter of watched videos: weapon 4 is stored under "4VideoAds".
std::string video_counter_key(int weapon) {
    return std::to_string(weapon) + "VideoAds";
}

}  // namespace

// A world with no reachability service counts as offline.
bool reward_video_interface::reachable() const {
    const Reachability* reachability = world().service<Reachability>();
    return reachability && reachability->reachable();
}

AdManager* reward_video_interface::ad_manager() const {
    SceneObject* ads = Ads_Obj.get();
    return ads ? ads->get_component<AdManager>() : nullptr;
}

void reward_video_interface::on_enable() {
    check_availability();
}

void reward_video_interface::start() {
    if (!reachable()) check_without_network();
}

// Creates a missing counter at 0, so the label starts as "0/3" when HowManyAds is 3.
void reward_video_interface::show_weapon_progress() {
    if (!IsUnlockCarsOrWeapons) return;
    PrefsStore& prefs = world().prefs();
    const std::string key = video_counter_key(num);
    if (!prefs.has_key(key)) prefs.set_int(key, 0);
    if (Text* label = NumberText.get())
        label->text = std::to_string(prefs.get_int(key)) + "/" + std::to_string(HowManyAds);
}

void reward_video_interface::check_availability() {
    show_weapon_progress();
    // The reference already held is kept when the tag finds nothing.
    if (ObjectRef found = world().find_with_tag(tags::kAdsObj)) Ads_Obj = found;
    // This does not end the check: with an ad manager present, the readiness test below still has
    // the last word on visibility.
    if (!reachable()) check_without_network();
    AdManager* ads = ad_manager();
    if (!ads) {
        OffMe();
        return;
    }
    // Double-coins and coin-gift offers match neither branch, so their visibility stays as it was.
    if (IsUnlockLevels || IsUnlockCarsOrWeapons || ifMedicKit || IfAirstrike)
        show_if(ads->IsRewardedVideiLoaded_NotEnoughCoins());
    else if (IsGetAmmoButton)
        show_ammo_if(ads->IsRewardedVideiLoaded_Victory());
}

void reward_video_interface::check_without_network() {
    // An ammo offer may still play a video that was loaded before the network went. Without one,
    // its panel is closed.
    if (IsGetAmmoButton) {
        AdManager* ads = ad_manager();
        if (ads && ads->IsRewardedVideiLoaded_Victory())
            OnMe();
        else
            set_active(PanelToOffAfterAd_GetAmmo, false);
        return;
    }
    OffMe();
}

void reward_video_interface::show_if(bool ready) {
    if (ready)
        OnMe();
    else
        OffMe();
}

void reward_video_interface::show_ammo_if(bool ready) {
    if (ready) {
        OnMe();
        return;
    }
    set_active(PanelToOffAfterAd_GetAmmo, false);
    OffMe();
}

// Double-coins, gift, med kit and air strike offers hide at the press; level and weapon offers
// stay up. An offer with none of the flags set asks for no video.
void reward_video_interface::double_coins_pressed() {
    if (is_double_coins || is_any_panel_to_enable || ifMedicKit || IfAirstrike) {
        OffMe();
    } else if (IsGetAmmoButton) {
        set_active(PanelToOffAfterAd_GetAmmo, false);
    } else if (!IsUnlockLevels && !IsUnlockCarsOrWeapons) {
        return;
    }
    AdManager* ads = ad_manager();
    if (!ads) return;
    // Only an offer whose video really started waits for the reward: one pressed while no video
    // was ready must not be paid by a later video that another offer asked for.
    if (ads->ShowRewardVideoAd_NotEnoughCoins()) ads->DoubleCoinsButtonObj = ObjectRef(&object());
}

// Pays exactly one reward even when several flags are set: with is_double_coins and ifMedicKit
// both on, only the coins are given.
void reward_video_interface::VideoAdCompleted() {
    if (is_double_coins) {
        if (!ingameGUI_script) ingameGUI_script = Ref<InGameGUI>(world().find_component<InGameGUI>());
        if (InGameGUI* gui = ingameGUI_script.get()) gui->reward_video_add_coins();
        OffMe();
    } else if (is_any_panel_to_enable) {
        grant_coin_gift();
    } else if (IsUnlockLevels) {
        PrefsStore& prefs = world().prefs();
        prefs.set_int(keys::kLevelsUnlocked, prefs.get_int(keys::kLevelsUnlocked) + 1);
        set_active(panel_to_enable_for_reward, true);
        set_active(LevelSelection, false);
    } else if (IsUnlockCarsOrWeapons) {
        grant_weapon_progress();
    } else if (IsGetAmmoButton) {
        // The levels give nothing for it.
    } else if (ifMedicKit) {
        grant_item(keys::kMedicPackCount);
    } else if (IfAirstrike) {
        grant_item(keys::kAirStrikeCount);
    }
}

void reward_video_interface::grant_coin_gift() {
    set_active(panel_to_enable_for_reward, true);
    // Drawn once and kept, so the label and the stored total agree on the amount.
    const int coins = random_coins_or_not ? world().random().range(random_range_start, random_range_end)
                                          : how_much_coins_to_give;
    if (Text* label = coins_text.get()) label->text = std::to_string(coins);
    PrefsStore& prefs = world().prefs();
    prefs.set_int(keys::kTotalCoins, prefs.get_int(keys::kTotalCoins) + coins);
}

// Counts this video and unlocks at the target. With HowManyAds 3 and 2 stored, the count becomes 3
// and the weapon is unlocked and selected; with 1 stored, only the counter moves.
void reward_video_interface::grant_weapon_progress() {
    PrefsStore& prefs = world().prefs();
    const std::string key = video_counter_key(num);
    const int watched = prefs.get_int(key) + 1;
    prefs.set_int(key, watched);
    if (watched >= HowManyAds) {
        set_active(panel_to_enable_for_reward, true);
        prefs.set_int(keys::weapons_unlocked(num), 1);
        prefs.set_int(keys::kWeaponSelected, num);
        prefs.set_int(keys::kMyWeapon, num);
    }
    OffMe();
    check_again_every_second();
}

void reward_video_interface::grant_item(std::string_view count_key) {
    OffMe();
    PrefsStore& prefs = world().prefs();
    prefs.set_int(count_key, prefs.get_int(count_key) + 1);
    // The labels read the prefs again, so the new count has to be stored before this call.
    show_values::refresh_all(world());
    check_again_every_second();
}

// The poll ends itself: the check that finds a video ready calls OnMe, which cancels it.
void reward_video_interface::check_again_every_second() {
    invoke_repeating(&reward_video_interface::check_availability, 1.f, 1.f);
}

// Switches the object's own image and its children, never the object itself, so the component
// stays active while the offer is hidden.
void reward_video_interface::set_visible(bool visible) {
    if (Image* image = object().get_component<Image>()) image->set_enabled(visible);
    for (const auto& child : object().children()) child->set_active(visible);
}

void reward_video_interface::OnMe() {
    cancel_invoke(&reward_video_interface::check_availability);
    set_visible(true);
}

void reward_video_interface::OffMe() {
    set_visible(false);
}

void reward_video_interface::panel_close_button() {
    set_active(panel_to_enable_for_reward, false);
}

void reward_video_interface::Weaponpanel_close_button() {
    set_active(panel_to_enable_for_reward, false);
}

void reward_video_interface::OffPanelIfAdGetAmmoNotAvailable() {
    set_active(PanelToOffAfterAd_GetAmmo, false);
}

}  // namespace holdout
