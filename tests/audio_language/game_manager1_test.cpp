// The program-wide audio switches, read from the store when GameManager1 is created.

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "audio_language/game_manager1.h"
#include "platform/engine/run_state.h"
#include "platform/engine/world.h"
#include "progress/prefs_keys.h"

namespace holdout {
namespace {

// One stored state of the two switches and the mute flags it must lead to.
struct AudioSwitchCase {
    const char* name;
    const char* music;  // nullptr: not stored
    const char* sound;
    bool music_muted, sound_muted;

    // GoogleTest finds this by argument lookup and prints the case's name in place of its raw
    // bytes.
    friend void PrintTo(const AudioSwitchCase& c, std::ostream* os) { *os << c.name; }
};

// The mute flags are static members and outlive a world, so the run state is reset on both sides
// of each case.
class GameManager1Test : public ::testing::TestWithParam<AudioSwitchCase> {
  protected:
    void SetUp() override { reset_run_state(); }
    void TearDown() override { reset_run_state(); }
};

TEST_P(GameManager1Test, TheStoredSwitchesSetTheMuteFlagsWhenCreated) {
    const AudioSwitchCase& c = GetParam();
    World world(PrefsStore::open_in_memory());
    // Both values have to be in the store before the scene loads, since loading creates the
    // component that reads them.
    if (c.music) world.prefs().set_string(keys::kMusic, c.music);
    if (c.sound) world.prefs().set_string(keys::kSound, c.sound);
    world.scenes().register_scene(
        "s", [](Scene& scene) { scene.create_object("gm").add_component<GameManager1>(); });
    ASSERT_TRUE(world.scenes().load("s"));
    EXPECT_EQ(GameManager1::isMusicMute, c.music_muted);
    EXPECT_EQ(GameManager1::isSoundMute, c.sound_muted);
}

// The stored word answers "is it off?", so "yes" mutes and "no" does not. The match is exact:
// "Yes" and "1" leave both on. Names use underscores because they become part of the test names,
// where spaces are not allowed.
INSTANTIATE_TEST_SUITE_P(Stored, GameManager1Test,
                         ::testing::Values(AudioSwitchCase{"music_off_sound_missing", "yes", nullptr, true,
                                                           false},
                                           AudioSwitchCase{"both_missing", nullptr, nullptr, false, false},
                                           AudioSwitchCase{"sound_off", "no", "yes", false, true},
                                           AudioSwitchCase{"only_yes_mutes", "Yes", "1", false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace holdout
