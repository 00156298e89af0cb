#pragma once
// The captions of the sounds that tell the player something, in brackets as subtitles write
// them. Each caption is a key of the language files; a sound's id is its clip's name, or the name
// of the event for a sound the game hears without a clip of its own.

#include <span>
#include <string_view>

namespace holdout {

struct SoundCaption {
    std::string_view id;       // the clip name, e.g. "jet_flyby"
    std::string_view caption;  // the English text, also its key in the language files
    float seconds;             // how long it stays up: about as long as the sound
};

namespace sound_ids {
inline constexpr std::string_view kAlarm = "alarm";
inline constexpr std::string_view kWaveHorn = "wave_horn";
inline constexpr std::string_view kExplosion = "explosion";
inline constexpr std::string_view kJet = "jet_flyby";
inline constexpr std::string_view kAirStrikeCall = "request_air_strike";
inline constexpr std::string_view kReload = "reload";
inline constexpr std::string_view kOutOfAmmo = "out_of_ammo";
inline constexpr std::string_view kSoldierSpotted = "soldier_spotted";
}  // namespace sound_ids

std::span<const SoundCaption> sound_captions();
const SoundCaption* find_sound_caption(std::string_view id);

}  // namespace holdout
