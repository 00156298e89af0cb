#pragma once
// The tags and object names the shooter looks up. The scenes that use the shooter give them.

#include <string_view>

namespace holdout::tags {

inline constexpr std::string_view kPlayer = "Player";
inline constexpr std::string_view kFlesh = "Flesh";            // the root of each enemy soldier
inline constexpr std::string_view kGun = "gun";                // the weapon in the player's hand
inline constexpr std::string_view kWaveSystem = "wavesystem";  // hears of each enemy's death
inline constexpr std::string_view kInGameGui = "ingamegui";    // hears of the player's health

}  // namespace holdout::tags

namespace holdout::names {

// Children of the player.
inline constexpr std::string_view kEye = "eye";
inline constexpr std::string_view kWaveCounter = "wave_counter";
// A child of each firearm model.
inline constexpr std::string_view kMuzzleFlash = "muzzle_flash";
// Below each soldier.
inline constexpr std::string_view kLegLeft = "leg_l";
inline constexpr std::string_view kLegRight = "leg_r";
inline constexpr std::string_view kArmLeft = "arm_l";
inline constexpr std::string_view kArmRight = "arm_r";
inline constexpr std::string_view kSoldierRifle = "rifle";  // with its kMuzzleFlash

}  // namespace holdout::names
