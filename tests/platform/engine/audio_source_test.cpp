// AudioSource: "is playing" follows the clip in real time, with or without a sound device.

#include <gtest/gtest.h>

#include "engine_fixture.h"
#include "platform/engine/audio_source.h"

namespace holdout::test {
namespace {

// Remembers what it was asked to play.
class RecordingBackend final : public AudioBackend {
  public:
    struct Voice {
        std::string clip;
        float volume;
        bool loop;
        bool stopped = false;
    };
    // Points at a vector owned by the test, which can then read the voices after the backend
    // itself has been handed to the world. The vector must outlive the backend.
    std::vector<Voice>* voices;
    explicit RecordingBackend(std::vector<Voice>& out) : voices(&out) {}
    int play(const AudioClip& clip, float volume, bool loop) override {
        voices->push_back({clip.name, volume, loop});
        // The id is the size after the push, so ids start at 1. That is why stop() and
        // set_volume() subtract 1 to find the entry, and why they need an id that play() returned.
        return static_cast<int>(voices->size());
    }
    void stop(int voice) override { (*voices)[voice - 1].stopped = true; }
    void set_volume(int voice, float volume) override { (*voices)[voice - 1].volume = volume; }
};

class AudioSourceTest : public EngineTest {
  protected:
    void SetUp() override {
        empty_scene();
        SceneObject& o = active_scene().create_object("speaker");
        source = &o.add_component<AudioSource>();
        // The one-second length is what the timings in the tests below are measured against.
        source->clip = AudioClip{"beep", 1.f};
        o.bring_to_life();
    }
    AudioSource* source = nullptr;
};

TEST_F(AudioSourceTest, PlaysForTheClipLengthInRealTime) {
    source->play();
    EXPECT_TRUE(source->is_playing());
    step_seconds(0.5);
    EXPECT_TRUE(source->is_playing());
    // 30 frames and then 27 make 0.95 s, just short of the clip's end. The 6 frames after that
    // reach 1.05 s, just past it.
    step_seconds(0.45);
    EXPECT_TRUE(source->is_playing());
    step_seconds(0.1);
    EXPECT_FALSE(source->is_playing());
}

TEST_F(AudioSourceTest, FrozenGameTimeDoesNotHoldTheClip) {
    // With game time frozen, only real time can carry the clip past its end.
    world().clock().set_time_scale(0.f);
    source->play();
    step_seconds(1.1);
    EXPECT_FALSE(source->is_playing());
}

TEST_F(AudioSourceTest, LoopingClipPlaysUntilStopped) {
    source->loop = true;
    source->play();
    step_seconds(3.0);
    EXPECT_TRUE(source->is_playing());
    source->stop();
    EXPECT_FALSE(source->is_playing());
}

TEST_F(AudioSourceTest, OneShotDoesNotChangeWhetherTheSourceIsPlaying) {
    source->play_one_shot(AudioClip{"shot", 2.f});
    EXPECT_FALSE(source->is_playing());
    source->play();
    step_seconds(0.5);
    // This one-shot would sound until 2.5 s, while the clip ends at 1.0 s. The check at 1.1 s
    // therefore fails if a one-shot prolongs is_playing().
    source->play_one_shot(AudioClip{"shot", 2.f});
    step_seconds(0.6);
    EXPECT_FALSE(source->is_playing());
}

TEST_F(AudioSourceTest, TheSourceSoundsUntilItsLongestOneShotHasEnded) {
    EXPECT_FALSE(source->is_sounding());
    source->play_one_shot(AudioClip{"long", 1.f});
    step_seconds(0.5);
    // Ends at 0.7 s, before the long one-shot's 1.0 s. The check at 0.9 s shows that a later but
    // shorter sound doesn't bring the end forward, and the one at 1.05 s that the sounding does
    // end.
    source->play_one_shot(AudioClip{"short", 0.2f});
    source->stop();
    step_seconds(0.4);
    EXPECT_TRUE(source->is_sounding()) << "the first one-shot still sounds; stop() leaves it";
    step_seconds(0.15);
    EXPECT_FALSE(source->is_sounding());
    source->mute = true;
    source->play_one_shot(AudioClip{"muted", 1.f});
    EXPECT_FALSE(source->is_sounding()) << "a muted source plays no one-shot";
    source->mute = false;
    source->play();
    EXPECT_TRUE(source->is_sounding());
}

TEST_F(AudioSourceTest, DisablingTheObjectStopsTheClip) {
    source->play();
    source->object().set_active(false);
    EXPECT_FALSE(source->is_playing());
}

TEST_F(AudioSourceTest, BackendHearsVolumesMuteAndStops) {
    std::vector<RecordingBackend::Voice> voices;
    world().set_audio_backend(std::make_unique<RecordingBackend>(voices));
    source->volume = 0.5f;
    source->play();
    source->play_one_shot(AudioClip{"shot", 0.2f}, 0.5f);
    source->mute = true;
    // `mute` is a plain field, so the voice already playing is brought up to date by this call.
    source->refresh_volume();
    source->play_one_shot(AudioClip{"muted shot", 0.2f});
    source->stop();

    // Two voices, not three: the muted shot never reaches the backend. The assertion stops the
    // test here because the lines below index both entries.
    ASSERT_EQ(voices.size(), 2u);
    EXPECT_EQ(voices[0].clip, "beep");
    EXPECT_EQ(voices[0].volume, 0.f);
    EXPECT_TRUE(voices[0].stopped);
    EXPECT_EQ(voices[1].clip, "shot");
    // The source's volume times the one-shot's own, 0.5 * 0.5. Muting afterwards leaves this voice
    // as it was.
    EXPECT_EQ(voices[1].volume, 0.25f);
    EXPECT_FALSE(voices[1].stopped);
    // Takes the backend away while `voices` still exists, since the world belongs to the fixture
    // and outlives this local vector.
    world().set_audio_backend(nullptr);
}

}  // namespace
}  // namespace holdout::test
