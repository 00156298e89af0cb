// The switches and volumes reach every audio source through one rule, applied late in each frame.

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "audio_language/audio_pause.h"
#include "audio_language/game_manager1.h"
#include "audio_language/music_sound_on_off.h"
#include "platform/engine/audio_source.h"
#include "platform/engine/run_state.h"
#include "platform/engine/world.h"
#include "progress/prefs_keys.h"
#include "recording_audio.h"

namespace holdout::test {
namespace {

// A scene as the game builds one: the shared switches, a music player, the camera's interface
// sounds and a source that no follower looks after (a soldier's voice).
void build_audio_scene(Scene& scene, bool switches_first) {
    // Kept in a lambda so that the same object can be built before or after the sources. The tests
    // run both orders, because the result must not depend on which component exists first.
    auto switches = [&] { scene.create_object("switches").add_component<GameManager1>(); };
    if (switches_first) switches();
    SceneObject& music = scene.create_object("music");
    AudioSource& track = music.add_component<AudioSource>();
    track.clip = AudioClip{"track", 10.f};
    track.loop = true;
    // The track starts by itself with the scene, which gives the recording a voice to inspect
    // without any test calling play.
    track.play_on_awake = true;
    music.add_component<music_sound_on_off>().isMusic = true;
    // Each of the two followers has its own isMusic flag, so both are set alike on every object
    // that carries them.
    music.add_component<AudioPause>().isMusic = true;
    SceneObject& camera = scene.create_object("camera");
    camera.add_component<AudioSource>();
    camera.add_component<music_sound_on_off>().isMusic = false;
    camera.add_component<AudioPause>().isMusic = false;
    scene.create_object("soldier").add_component<AudioSource>();
    if (!switches_first) switches();
}

// The switches and volumes are static members of GameManager1 and outlive any World, so the run
// state is reset on both sides of each test to keep one test from leaking into the next.
class AudioSceneTest : public ::testing::Test {
  protected:
    void SetUp() override { reset_run_state(); }
    void TearDown() override {
        // The world goes first, so that anything its objects do while being destroyed happens
        // before the reset and cannot mark the state afterwards.
        world_.reset();
        reset_run_state();
    }

    // A fresh run, whose store the test fills before open().
    PrefsStore& fresh_world() {
        reset_run_state();
        // When a test calls this twice, the assignment destroys the old world while voices still
        // owns the old list. The recording device keeps only a raw pointer to that list, so the
        // list must be replaced after the world, not before.
        world_ = std::make_unique<World>(PrefsStore::open_in_memory());
        voices = record_audio(*world_);
        return world_->prefs();
    }
    void open(bool switches_first = true) {
        // The flag is captured by value because the scene keeps the builder beyond this statement.
        world_->scenes().register_scene("s",
                                        [switches_first](Scene& s) { build_audio_scene(s, switches_first); });
        ASSERT_TRUE(world_->scenes().load("s"));
        step();
    }
    void step() { world_->step(1.0 / 60.0); }
    AudioSource& source(const char* object) {
        // Nothing is checked here: the scene must be loaded, and the named object must exist and
        // carry an AudioSource.
        return *world_->scenes().active_scene()->find(object)->get_component<AudioSource>();
    }

    std::unique_ptr<World> world_;
    std::shared_ptr<std::vector<PlayedVoice>> voices;
};

// The switches and volumes of one run, with the mute flags expected from them.
struct MuteCase {
    const char* name;
    bool music_off, sound_off;
    float music_volume, sound_volume;  // stored, and published by the sliders
    bool music_muted, sound_muted;

    // GoogleTest finds this by its name and prints the case name in failures instead of the raw
    // bytes of the struct.
    friend void PrintTo(const MuteCase& c, std::ostream* os) { *os << c.name; }
};

// WithParamInterface adds only the parameter. TestWithParam would bring in a second
// ::testing::Test base beside the one of AudioSceneTest.
class MuteRuleTest : public AudioSceneTest, public ::testing::WithParamInterface<MuteCase> {};

TEST_P(MuteRuleTest, ASourceIsMutedWhenItsSwitchIsOffOrASoundVolumeIsZero) {
    const MuteCase& c = GetParam();
    for (bool switches_first : {true, false}) {
        SCOPED_TRACE(switches_first ? "switches built first" : "switches built last");
        PrefsStore& prefs = fresh_world();
        // The stored words tell whether the channel is off: "yes" silences it and "no" lets it
        // play.
        prefs.set_string(keys::kMusic, c.music_off ? "yes" : "no");
        prefs.set_string(keys::kSound, c.sound_off ? "yes" : "no");
        prefs.set_float(keys::kMusicValue, c.music_volume);
        prefs.set_float(keys::kSoundValue, c.sound_volume);
        open(switches_first);
        // The settings sliders, shown: they publish what they store.
        GameManager1::music_volume = c.music_volume;
        GameManager1::sound_volume = c.sound_volume;
        step();

        EXPECT_EQ(source("music").mute, c.music_muted);
        EXPECT_EQ(source("camera").mute, c.sound_muted);
        // The soldier has neither follower, yet is expected to match the camera, so the sound
        // switch must reach sources that did not sign up for it.
        EXPECT_EQ(source("soldier").mute, c.sound_muted) << "a source without followers is sound";
        EXPECT_FLOAT_EQ(source("music").volume, c.music_volume);
        EXPECT_FLOAT_EQ(source("camera").volume, c.sound_volume);
        ASSERT_FALSE(voices->empty());
        // The device overwrites the volume of a voice when it changes, so this is the present
        // loudness and not the starting one. In music_off_volume_up the source keeps its volume of
        // 0.8 while the voice gets 0.
        EXPECT_FLOAT_EQ(voices->back().volume, c.music_muted ? 0.f : c.music_volume) << "the loop follows";
    }
}

// The two channels differ at zero: a sound volume of 0 mutes the source, while a music volume of 0
// leaves it unmuted and merely silent. The case names become parts of test names, so they must be
// unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    SwitchesAndVolumes, MuteRuleTest,
    ::testing::Values(MuteCase{"all_on", false, false, 0.5f, 0.5f, false, false},
                      MuteCase{"music_off_volume_up", true, false, 0.8f, 0.5f, true, false},
                      MuteCase{"sound_off_volume_up", false, true, 0.5f, 0.8f, false, true},
                      MuteCase{"both_off_volume_up", true, true, 1.f, 1.f, true, true},
                      MuteCase{"sound_on_volume_zero", false, false, 0.5f, 0.f, false, true},
                      MuteCase{"music_on_volume_zero_is_silent_not_muted", false, false, 0.f, 0.5f, false,
                               false},
                      MuteCase{"both_off_volumes_zero", true, true, 0.f, 0.f, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

// No test line publishes a volume here, so 0.7 can only have come from the store while the scene
// opened. The sound is muted by its switch although its volume is above zero, and the music is
// untouched.
TEST_F(AudioSceneTest, TheStoredVolumesHoldBeforeAnySliderIsShown) {
    PrefsStore& prefs = fresh_world();
    prefs.set_string(keys::kSound, "yes");
    prefs.set_float(keys::kSoundValue, 0.7f);
    open();
    EXPECT_FLOAT_EQ(GameManager1::sound_volume, 0.7f);
    EXPECT_TRUE(source("camera").mute);
    EXPECT_FALSE(source("music").mute);
}

TEST_F(AudioSceneTest, ASwitchOrAVolumeChangeIsHeardOnTheNextFrame) {
    fresh_world();
    open();
    ASSERT_FALSE(source("camera").mute);
    GameManager1::isSoundMute = true;  // the menu's sound toggle
    GameManager1::isMusicMute = true;
    step();
    EXPECT_TRUE(source("camera").mute);
    EXPECT_TRUE(source("soldier").mute);
    EXPECT_TRUE(source("music").mute);
    EXPECT_FLOAT_EQ(voices->back().volume, 0.f) << "the playing loop falls silent";

    // The switch is turned back on first, so from here the volume alone decides: 0 mutes the
    // camera and 0.3 brings it back.
    GameManager1::isSoundMute = false;
    GameManager1::sound_volume = 0.f;  // the sound slider, pulled down
    step();
    EXPECT_TRUE(source("camera").mute);
    GameManager1::sound_volume = 0.3f;
    step();
    EXPECT_FALSE(source("camera").mute);
}

// This source does not exist when the scene loads, so a rule applied once at loading would miss
// it. It has to be applied again in later frames.
TEST_F(AudioSceneTest, ASourceMadeDuringPlayFollowsTheSoundSwitch) {
    fresh_world().set_string(keys::kSound, "yes");
    open();
    SceneObject& spawned = world_->scenes().active_scene()->create_object("spawned");
    AudioSource& voice = spawned.add_component<AudioSource>();
    spawned.bring_to_life();
    step();
    EXPECT_TRUE(voice.mute);
}

}  // namespace
}  // namespace holdout::test
