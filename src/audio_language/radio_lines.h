#pragma once
// The mission's radio lines: what each one says, in every language of the game. The same table
// gives the captions on the HUD and the texts that tools/make_voices.sh speaks into
// audio/voice/<language>/<line id>.ogg, so a caption always reads what the voice says.

#include <array>
#include <span>
#include <string>
#include <string_view>

namespace holdout {

inline constexpr int kVoiceLanguageCount = 5;  // language ids 1 … 5

struct RadioLine {
    std::string_view id;                                     // also the clip's file stem
    std::array<std::string_view, kVoiceLanguageCount> text;  // by language id 1 … 5: en, fr, de, es, ar
};

std::span<const RadioLine> radio_lines();
const RadioLine* find_radio_line(std::string_view id);

// The caption of a line in a language; an unknown language reads English, an unknown line "".
std::string_view radio_caption(std::string_view line_id, int language_id);

// The voice folder of a language under audio/voice/; an unknown language speaks English.
std::string_view voice_language(int language_id);

// Where a line's clip lies under audio/, e.g. "voice/fr/open_fire".
std::string voice_clip_name(std::string_view line_id, int language_id);

}  // namespace holdout
