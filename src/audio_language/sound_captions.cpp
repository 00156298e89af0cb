/*
 * Keeps the captioned sounds in one constant table and finds entries by sound id. Both functions
 * hand out views into static storage, so a result stays valid for the whole run.
 */
#include "audio_language/sound_captions.h"

#include <algorithm>

namespace holdout {

namespace {

using namespace sound_ids;

constexpr SoundCaption kSoundCaptions[] = {
    {kAlarm, "[Alarm]", 1.5f},
    {kWaveHorn, "[Horn: next wave]", 1.5f},
    {kExplosion, "[Explosion]", 1.5f},
    {kJet, "[Jet overhead]", 2.5f},
    {kAirStrikeCall, "[Air strike incoming]", 1.5f},
    {kReload, "[Reloading]", 1.2f},
    {kOutOfAmmo, "[Out of ammo]", 1.5f},
    {kSoldierSpotted, "[Soldier spotted you]", 1.5f},
};

}  // namespace

std::span<const SoundCaption> sound_captions() {
    return kSoundCaptions;
}

// Scans the table for an exact match; an id without a caption gives null.
const SoundCaption* find_sound_caption(std::string_view id) {
    auto it = std::find_if(std::begin(kSoundCaptions), std::end(kSoundCaptions),
                           [id](const SoundCaption& c) { return c.id == id; });
    return it == std::end(kSoundCaptions) ? nullptr : &*it;
}

}  // namespace holdout
