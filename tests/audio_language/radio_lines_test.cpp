// The radio lines: every line speaks and reads in every language, and its caption fits.

#include "audio_language/radio_lines.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

namespace holdout::test {
namespace {

// Counts code points, not bytes, so that accented and non-Latin captions are measured fairly
// against the limit.
size_t characters(std::string_view utf8) {
    size_t n = 0;
    // In UTF-8 each byte after the first of a character has the form 10xxxxxx, and those are
    // skipped. An e with an acute accent is C3 A9: C3 counts, A9 does not, which makes one.
    for (unsigned char byte : utf8) n += (byte & 0xC0) != 0x80;
    return n;
}

TEST(RadioLines, EveryLineHasAVoiceFileAndAShortCaptionInEveryLanguage) {
    const std::filesystem::path audio = std::filesystem::path(HOLDOUT_TEST_DATA) / "audio";
    std::set<std::string_view> ids;
    for (const RadioLine& line : radio_lines()) {
        SCOPED_TRACE(std::string(line.id));
        EXPECT_TRUE(ids.insert(line.id).second) << "the id is given twice";
        // Languages are numbered from 1 here; 0 is one of the unknown numbers in the next test.
        for (int language = 1; language <= kVoiceLanguageCount; ++language) {
            SCOPED_TRACE(language);
            std::string_view words = radio_caption(line.id, language);
            EXPECT_FALSE(words.empty());
            EXPECT_EQ(words.find('"'), std::string_view::npos) << "the voice tool reads texts between quotes";
            // The caption box holds about forty characters on one line.
            EXPECT_LE(characters(words), 40u) << words;
            // The clip name already holds its folders, so "voice/es/open_fire" is looked for as
            // voice/es/open_fire.ogg under audio.
            EXPECT_TRUE(std::filesystem::exists(audio / (voice_clip_name(line.id, language) + ".ogg")))
                << "run tools/make_voices.sh";
        }
    }
}

TEST(RadioLines, AnUnknownLanguageReadsAndSpeaksEnglishAndAnUnknownLineReadsNothing) {
    // Numbers on both sides of the valid range: 0 and -1 below it, 6 and 100 above it.
    for (int language : {0, -1, 6, 100}) {
        EXPECT_EQ(radio_caption("open_fire", language), "Open fire!");
        EXPECT_EQ(voice_language(language), "en");
    }
    EXPECT_EQ(radio_caption("open_fire", 2), "Ouvrez le feu !");
    EXPECT_EQ(voice_clip_name("open_fire", 4), "voice/es/open_fire");
    // An unknown line gives an empty caption even in a known language, with no fallback to its id.
    EXPECT_EQ(radio_caption("no_such_line", 1), "");
}

}  // namespace
}  // namespace holdout::test
