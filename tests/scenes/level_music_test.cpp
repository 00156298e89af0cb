// The level's music follows the mission: calm before the start, the fight track after it, and a
// jingle over it when a result shows.

#include "audio_language/recording_audio.h"
#include "game_fixture.h"
#include "level/game_manager.h"
#include "platform/engine/audio_source.h"

namespace holdout::test {
namespace {

// Records the voices the level plays in mission 2 and checks which tracks start, loop and stop as
// the mission begins and ends. open_level fills voices and must run before started or a look into
// the list.
class LevelMusicTest : public GameTest {
  protected:
    void open_level() {
        make_world();
        // The recorder is in place before the load, so the track the scene starts by itself is
        // caught as the first voice.
        voices = record_audio(world());
        prefs().set_int("TutFirstLevel", 1);
        prefs().set_int("TutSecondLevel", 1);
        GameManager::level_no = 2;
        load(kLevelScene);
        step();
    }
    const AudioSource& music() { return *find("level_music")->get_component<AudioSource>(); }
    // Searches the whole record, so a voice that has since stopped still counts. The loop flag
    // must match too: tracks loop, jingles do not.
    bool started(const std::string& clip, bool loop) const {
        for (const PlayedVoice& v : *voices)
            if (v.clip == clip && v.loop == loop) return true;
        return false;
    }

    std::shared_ptr<std::vector<PlayedVoice>> voices;
};

TEST_F(LevelMusicTest, TheStartButtonSwitchesToTheFightTrack) {
    open_level();
    ASSERT_TRUE(music().clip);
    EXPECT_EQ(music().clip->name, "music_level_1");
    EXPECT_TRUE(music().is_playing());
    tap("start_panel/window/start");
    EXPECT_EQ(music().clip->name, "music_level_2");
    EXPECT_TRUE(music().is_playing());
    EXPECT_TRUE(started("music_level_2", true));
    // Entry 0 is the calm track, the first voice after the recorder was attached.
    EXPECT_TRUE((*voices)[0].stopped) << "the calm track ends when the fight begins";
}

TEST_F(LevelMusicTest, AWonMissionPlaysTheVictoryJingleOverTheCalmTrack) {
    open_level();
    tap("start_panel/window/start");
    find("mission")->get_component<GameManager>()->CallGameWon();
    // The result panel appears after a delay, so time must pass before it and its jingle can be
    // checked.
    step_seconds(1.5);
    ASSERT_TRUE(active("level_success_panel"));
    EXPECT_TRUE(started("music_victory", false));
    EXPECT_EQ(music().clip->name, "music_level_1");
}

TEST_F(LevelMusicTest, ALostMissionPlaysTheFailureJingle) {
    open_level();
    tap("start_panel/window/start");
    find("mission")->get_component<GameManager>()->CallGameFail();
    step_seconds(1.5);
    ASSERT_TRUE(active("level_fail_panel"));
    EXPECT_TRUE(started("music_failure", false));
    EXPECT_FALSE(started("music_victory", false));
}

}  // namespace
}  // namespace holdout::test
