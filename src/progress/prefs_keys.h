/*
 * Gives the keys of stored progress and settings one shared spelling for the code that reads and
 * writes them. Fixed keys are compile-time string views, while keys that depend on a weapon or
 * level are built by functions returning a new std::string. A string_view of such a result is
 * valid only as long as that string lives. The text is what identifies a value in the store, so
 * changing it makes values saved under the old text read as missing.
 */
#pragma once
// Every stored key of the game's progress and settings, by name.
// Composite keys are plain concatenations with the decimal number, never padded.

#include <string>
#include <string_view>

namespace holdout::keys {

// Currency, consumables and armour.
inline constexpr std::string_view kTotalCoins = "total_coins";
// Read through counts::kAirStrikes, which holds it to 0 to 1,000,000 and takes a missing key as 0;
// the next two counts have the same range.
inline constexpr std::string_view kAirStrikeCount = "air_strike_count";
inline constexpr std::string_view kMedicPackCount = "medic_pack_count";
inline constexpr std::string_view kShieldCount = "shield_count";
inline constexpr std::string_view kSavedMissiles = "saved_missiles";
// The armour type bought last. use_up_armour leaves it in place, so it says nothing about whether
// a plate is waiting; kArmourEquipped does.
inline constexpr std::string_view kArmourSelected = "armour_selected";
// 1 from the purchase until use_up_armour sets it to 0; buy_armour refuses another plate while it
// is 1.
inline constexpr std::string_view kArmourEquipped = "armour_equipped";
inline constexpr std::string_view kPlayerArmour = "PlayerArmour";
// A value, not a key.
inline constexpr float kDefaultPlayerArmour = 100.f;

// Level progress.
inline constexpr std::string_view kLevelsUnlocked = "levels_unlocked";
// counts::kMissionsWon reads a missing key as 1, yet accepts a stored 0.
inline constexpr std::string_view kRunningLevel = "RunningLevel";
inline constexpr std::string_view kStarsValue1 = "stars_value1";
inline constexpr std::string_view kStarsValue2 = "stars_value2";
inline constexpr std::string_view kStarsValue3 = "stars_value3";
inline constexpr std::string_view kTutFirstLevel = "TutFirstLevel";
inline constexpr std::string_view kTutSecondLevel = "TutSecondLevel";
// Presence of the gift weapon of a level.
inline std::string gift_weapon(int level) {
    // The number comes first: level 5 gives "5weapon".
    return std::to_string(level) + "weapon";
}

// Weapons.
inline std::string weapons_unlocked(int weapon) {
    return "weapons_unlocked_" + std::to_string(weapon);
}
// The 1 at the end is fixed text, not a weapon number. The selected number is the value stored
// here, and game_data starts it at 1.
inline constexpr std::string_view kWeaponSelected = "weapon_sel_1";
inline std::string weapon_clip_size(int weapon) {
    // Weapon 2 gives "weapon_2_clipsize". This level and the damage and zoom levels below read as
    // 1 when missing, through stored_upgrade_level.
    return "weapon_" + std::to_string(weapon) + "_clipsize";
}
inline std::string weapon_damage(int weapon) {
    return "weapon_" + std::to_string(weapon) + "_damage";
}
inline std::string weapon_zoom(int weapon) {
    return "weapon_" + std::to_string(weapon) + "_zoom";
}
inline std::string weapon_video_ads(int weapon) {
    // The number leads here too: weapon 2 gives "2VideoAds".
    return std::to_string(weapon) + "VideoAds";
}
inline constexpr std::string_view kMyWeapon = "MyWeapon";

// Settings.
inline constexpr std::string_view kMusic = "Music";
inline constexpr std::string_view kSound = "Sound";
inline constexpr std::string_view kMuted = "yes";
inline constexpr std::string_view kNotMuted = "no";
inline constexpr std::string_view kMusicValue = "music_value";
inline constexpr std::string_view kSoundValue = "sound_value";
// The look sensitivity, held to 0.1 to 2 by ControlSettings::load, with 0.5 for a missing key.
inline constexpr std::string_view kSenValue = "sen_value";
// Holds the walk-speed setting, 0 to 1, and not the look sensitivity, which is under kSenValue.
inline constexpr std::string_view kPlayerSen = "PlayerSen";
inline constexpr std::string_view kInvertLook = "invert_look";     // int 0/1
// Held to 60 to 90 on loading; a missing key gives 60.
inline constexpr std::string_view kFieldOfView = "field_of_view";  // float, degrees
inline constexpr std::string_view kLeftHanded = "left_handed";     // int 0/1
// Held to 0.8 to 1.3 on loading.
inline constexpr std::string_view kUiScale = "ui_scale";           // float, 1 = 100 %
inline constexpr std::string_view kFpsCap = "fps_cap";             // int, 30 or 60
// A missing key reads as on, whereas kInvertLook and kLeftHanded read as off.
inline constexpr std::string_view kVibration = "vibration";        // int 0/1
inline constexpr std::string_view kAutoShoot = "AutoShoot";
inline constexpr std::string_view kLanguageSelected = "language_selected";
inline constexpr std::string_view kLanguageCount = "languageCount";

// Rating, sharing and consent.
inline constexpr std::string_view kRateUsPressed = "rate_us_pressed";
inline constexpr std::string_view kYesNoRateUs = "yes_no_rate_us";
inline constexpr std::string_view kShareUsPrompt = "share_us_propmt";
inline constexpr std::string_view kPlayerConsent = "PlayerConsent";

// Advertising and analytics counters.
inline constexpr std::string_view kAdmobAdCount = "Admob_ad_count";
inline constexpr std::string_view kVidoraAdCount = "Vidora_ad_count";
inline constexpr std::string_view kHomeAdCount = "Home_ad_count";
inline constexpr std::string_view kRewardAdCount = "Reward_ad_count";
inline constexpr std::string_view kCounterForLevelStart = "CounterForLevelStart";
inline constexpr std::string_view kLevelStartCount = "level_start_count";
inline std::string level_fail_count(int level) {
    // Level 7 gives "level_no_7_fail_count".
    return "level_no_" + std::to_string(level) + "_fail_count";
}

// Written, read by nothing in the game.
inline constexpr std::string_view kGrenadeCount = "grenade_count";
inline constexpr std::string_view kWhichCountry = "which_country";
inline constexpr std::string_view kTutorial = "tutorial";
inline constexpr std::string_view kTut = "tut";
inline constexpr std::string_view kConsent = "consent";
inline constexpr std::string_view kFakeLoadingTimeFactor = "fake_loading_time_factor";
inline constexpr std::string_view kLevelEndTotalFps = "level_end_total_fps";
inline constexpr std::string_view kPlayingFirstTime = "Playing_first_time";
inline constexpr std::string_view kVideoWatched = "video_watched";

// Read, written by nothing in the game.
inline constexpr std::string_view kMyCustomLevelFailTutPurchase = "my_custom_level_fail_tut_purchase";
// The space is part of the key.
inline constexpr std::string_view kGameType = "Game Type";

// A fresh star string: 61 digits, character 0 unused, then 30 level slots per key and spare.
inline const std::string kEmptyStars(61, '0');

}  // namespace holdout::keys
