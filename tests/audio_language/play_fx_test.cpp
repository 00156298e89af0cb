// Interface sounds on the main camera follow the sound switch and volume, whatever the sliders did.

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "audio_language/audio_pause.h"
#include "audio_language/game_manager1.h"
#include "audio_language/music_sound_on_off.h"
#include "audio_language/play_fx.h"
#include "platform/engine/audio_source.h"
#include "platform/engine/run_state.h"
#include "platform/engine/world.h"
#include "progress/prefs_keys.h"
#include "recording_audio.h"

namespace holdout::test {
namespace {

// A sound is heard only when the switch is on and the published volume is above zero; one of the
// four cases meets both.
struct InterfaceSoundCase {
    const char* name;
    const char* stored_sound;  // "Sound"
    float published_volume;    // what the sound slider published
    bool heard;

    friend void PrintTo(const InterfaceSoundCase& c, std::ostream* os) { *os << c.name; }
};

class PlayFxTest : public ::testing::TestWithParam<InterfaceSoundCase> {
  protected:
    void SetUp() override { reset_run_state(); }
    void TearDown() override {
        // The recording device points into the list held by voices, so the world is dropped while
        // that list still exists.
        world_.reset();
        reset_run_state();
    }
    void open(const char* stored_sound) {
        world_ = std::make_unique<World>(PrefsStore::open_in_memory());
        voices = record_audio(*world_);
        world_->prefs().set_string(keys::kSound, stored_sound);
        // The stored volume is 0.5 in every case. The cases vary what is published afterwards,
        // which is what must count from then on.
        world_->prefs().set_float(keys::kSoundValue, 0.5f);
        world_->scenes().register_scene("s", [](Scene& s) {
            s.create_object("switches").add_component<GameManager1>();
            SceneObject& camera = s.create_object("Main Camera");
            camera.add_component<AudioSource>();
            camera.add_component<play_fx>();
            camera.add_component<AudioPause>();
            camera.add_component<music_sound_on_off>();
        });
        ASSERT_TRUE(world_->scenes().load("s"));
        world_->step(1.0 / 60.0);
    }
    SceneObject& camera() { return *world_->scenes().active_scene()->find("Main Camera"); }

    std::unique_ptr<World> world_;
    std::shared_ptr<std::vector<PlayedVoice>> voices;
};

TEST_P(PlayFxTest, EveryInterfaceSoundFollowsTheSoundSwitchAndVolume) {
    const InterfaceSoundCase& c = GetParam();
    open(c.stored_sound);
    GameManager1::sound_volume = c.published_volume;
    // One frame lets the published volume reach the camera's source before the messages are sent.
    world_->step(1.0 / 60.0);
    for (const char* message :
         {"Click", "play_click_sound", "LockButton", "play_back_sound", "play_buy_sound",
          "play_upgrade_sound", "play_equip_sound", "play_medic_sound", "play_btn_pressed",
          "play_request_air_strike", "play_open_fire_sound", "play_mission_accomplish_sound",
          "play_under_heavy_fire", "play_player_killed_sound"}) {
        SCOPED_TRACE(message);
        // Cleared for each message, so the count below belongs to this message alone: exactly one
        // clip when heard, none otherwise.
        voices->clear();
        // The methods are reached by name, so a name that nothing answers shows up only in the
        // sound_on case, where the count would stay at 0.
        camera().send_message(message);
        EXPECT_EQ(voices->size(), c.heard ? 1u : 0u);
    }
}

// The two sound_off cases differ in the published volume, 0.5 and 0: a raised slider must not
// bring back a sound that is switched off.
INSTANTIATE_TEST_SUITE_P(
    Switch, PlayFxTest,
    ::testing::Values(InterfaceSoundCase{"sound_on", "no", 0.5f, true},
                      InterfaceSoundCase{"sound_off_after_the_slider", "yes", 0.5f, false},
                      InterfaceSoundCase{"sound_off_before_any_slider", "yes", 0.f, false},
                      InterfaceSoundCase{"sound_on_volume_zero", "no", 0.f, false}),
    [](const auto& info) { return std::string(info.param.name); });

// There is no step between the toggle and the click, so the mute flag of the source is still out
// of date. The click is silent only if the switch itself is consulted when the sound is played.
TEST_F(PlayFxTest, TheSoundToggleSilencesAClickInTheSameFrame) {
    open("no");
    GameManager1::isSoundMute = true;  // before the late update has muted the camera's source
    camera().send_message("Click");
    EXPECT_TRUE(voices->empty());
}

// Both clicks fall in the same frame and must each start a voice of their own, in the order sent.
// The click plays at the full 0.5 of the source, the back sound at 0.8 of that, which is 0.4.
TEST_F(PlayFxTest, TwoQuickClicksBothSoundAtTheirTableVolumes) {
    open("no");
    camera().send_message("Click");
    camera().send_message("play_back_sound");
    ASSERT_EQ(voices->size(), 2u);
    EXPECT_EQ((*voices)[0].clip, "click");
    EXPECT_FLOAT_EQ((*voices)[0].volume, 0.5f) << "the source's volume, the stored sound volume";
    EXPECT_EQ((*voices)[1].clip, "back");
    EXPECT_FLOAT_EQ((*voices)[1].volume, 0.4f);
}

}  // namespace
}  // namespace holdout::test
