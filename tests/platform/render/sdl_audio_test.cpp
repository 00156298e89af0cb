// Sound files that are missing or unreadable give silence for that clip and one log line.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/engine/log.h"
#include "platform/render/sdl_audio.h"
#include "scenes/scene_audio.h"

namespace holdout {
namespace {

// Gives each test a data directory whose audio folder holds one file that exists but cannot be
// decoded. That keeps the unreadable case apart from the missing one.
class SdlAudioTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Chosen before any test opens the device, so SDL's dummy driver is used and no sound
        // hardware is needed.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        dir = std::filesystem::path(::testing::TempDir()) / "sdl_audio_test";
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir / "audio");
        // The temporary stream closes at the end of the statement, so the text is on disk before a
        // test looks for it.
        std::ofstream(dir / "audio" / "broken.ogg") << "not a sound at all";
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    std::filesystem::path dir;
};

TEST_F(SdlAudioTest, AMissingOrUnreadableClipIsSilentAndLoggedOnce) {
    struct Case {
        const char* clip;
        const char* line;
    };
    SdlAudioBackend audio(dir);
    audio.open_device();
    // Without a device the results below would say nothing about the clips, so the test is skipped
    // rather than failed.
    if (!audio.has_device()) GTEST_SKIP() << "no SDL audio driver here";
    for (const Case& c : {Case{"absent", "sound 'absent' has no file under audio/"},
                          Case{"broken", "sound 'broken' not loaded"}}) {
        SCOPED_TRACE(c.clip);
        // A new capture for each clip, so the counts below concern that clip alone.
        LogCapture log;
        // Voice 0 means nothing is playing. Two plays and a length query ask for the same bad clip
        // three times, yet one log line is allowed, so the failure has to be remembered.
        EXPECT_EQ(audio.play(AudioClip{c.clip, 0.f}, 1.f, false), 0);
        EXPECT_EQ(audio.play(AudioClip{c.clip, 0.f}, 1.f, true), 0);
        EXPECT_FLOAT_EQ(audio.clip_length(c.clip), 0.f);
        EXPECT_EQ(log.count(c.line), 1);
        // The count above looks for the expected text; this one rules out further lines with other
        // wording.
        EXPECT_EQ(log.lines().size(), 1u);
    }
}

TEST_F(SdlAudioTest, TheShippedMusicLoadsAndLastsAsItsScenesExpect) {
    SdlAudioBackend audio(HOLDOUT_TEST_DATA);
    audio.open_device();
    if (!audio.has_device()) GTEST_SKIP() << "no SDL audio driver here";
    LogCapture log;
    for (const AudioClip* clip : {&clips::kMenuMusic, &clips::kLevelCalmMusic, &clips::kLevelFightMusic,
                                  &clips::kVictoryJingle, &clips::kFailureJingle}) {
        SCOPED_TRACE(clip->name);
        // The lengths written in the clip constants must stay within 0.05 seconds of the decoded
        // files, so replacing a music file with one of another length fails here.
        EXPECT_NEAR(audio.clip_length(clip->name), clip->length, 0.05f);
    }
    EXPECT_TRUE(log.lines().empty());
}

// A stereo mix would double every decoded clip, and music kept while silent holds megabytes for
// nothing: a stopped track is let go, sound effects stay, and each plays again when asked.
TEST_F(SdlAudioTest, MusicIsLetGoOnceSilentAndEffectsAreKept) {
    SdlAudioBackend audio(HOLDOUT_TEST_DATA);
    audio.open_device();
    if (!audio.has_device()) GTEST_SKIP() << "no SDL audio driver here";
    struct Case {
        const char* clip;
        bool kept_when_stopped;
    };
    for (const Case& c : {Case{"music_menu", false}, Case{"music_level_2", false}, Case{"jet_flyby", true},
                          Case{"click", true}}) {
        SCOPED_TRACE(c.clip);
        // Measured anew for each clip, because effects from earlier cases stay decoded and would
        // otherwise count towards this one.
        const std::size_t before = audio.decoded_bytes();
        const float length = audio.clip_length(c.clip);
        // The second round shows that music can be decoded again after it was let go, and that a
        // kept effect still plays.
        for (int round = 0; round < 2; ++round) {
            int voice = audio.play(AudioClip{c.clip, length}, 1.f, true);
            ASSERT_GT(voice, 0);
            // The limit below allows two bytes a sample: a clip of 2 seconds may take 192000 bytes
            // plus 4096 of slack, where stereo would need 384000.
            const std::size_t decoded = audio.decoded_bytes() - before;
            EXPECT_GT(decoded, 0u);
            // 16-bit samples at the device's rate, one channel.
            EXPECT_LE(decoded, static_cast<std::size_t>(length * 48000.f * 2.f) + 4096);
            audio.stop(voice);
            EXPECT_EQ(audio.decoded_bytes() > before, c.kept_when_stopped);
            // The length has to stay known after the samples are released.
            EXPECT_FLOAT_EQ(audio.clip_length(c.clip), length);
        }
    }
}

}  // namespace
}  // namespace holdout
