// The real level scene's radio voice: the end of a mission is spoken in the player's language
// and captioned on the HUD, and with the sound switched off it is captioned all the same. The
// horn of a wave coming in and the alarm of the first contact are heard and captioned too.

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "audio_language/game_manager1.h"
#include "audio_language/radio_lines.h"
#include "game_fixture.h"
#include "level/game_manager.h"
#include "platform/services/icu_text_shaper.h"
#include "platform/shooter/enemy_ai.h"
#include "platform/shooter/enemy_damage.h"

namespace holdout::test {
namespace {

// Records the name of each clip the level scene plays, so the tests can compare what was heard
// with the caption on the HUD. The shared fixture builds the world, puts the recording backend in
// it, sets preferences and mission before loading the scene, and then sets the mute switch. Both
// suites drive the scene through its components, step it, and read the shared `heard` list and the
// caption line. The caption must appear with sound on or off; the clip must be there only with
// sound on.
class HeardClips final : public AudioBackend {
  public:
    explicit HeardClips(std::vector<std::string>& out) : heard_(&out) {}
    int play(const AudioClip& clip, float, bool) override {
        heard_->push_back(clip.name);
        // The handle is the list's new length, so the first clip gets 1 and no call returns 0.
        // Clearing the list starts the numbers over.
        return static_cast<int>(heard_->size());
    }
    void stop(int) override {}
    void set_volume(int, float) override {}

  private:
    // Not owned: it points at the fixture's `heard`, which the tests clear and read while the
    // backend is in use.
    std::vector<std::string>* heard_;
};

// One row of the mission end test. `language` is stored as the preference and also picks the
// expected caption; `folder` is the middle of the expected clip name, as in
// "voice/de/area_secure". With `sound_off` the folder is not compared, since no voice clip may be
// heard.
struct MissionEndCase {
    const char* name;
    bool won;
    int language;
    bool sound_off;
    const char* folder;
};

// The level scene with the tutorials done, every clip it plays written down in `heard`.
class HeardLevelTest : public GameTest {
  protected:
    void open_heard_level(int mission, int language, bool sound_off) {
        make_world(shipped_game_config());
        // A fatal assertion inside a helper returns from that helper only, so the failure has to
        // be looked for here before the world is used.
        if (HasFailure()) return;
        world().set_audio_backend(std::make_unique<HeardClips>(heard));
        prefs().set_int("TutFirstLevel", 1);
        prefs().set_int("TutSecondLevel", 1);
        // A negative language leaves the preference untouched; the horn and alarm tests pass -1.
        if (language >= 0) prefs().set_int("language_selected", language);
        GameManager::level_no = mission;
        load(kLevelScene);
        step();
        // Static, so it outlives the world. It is written on each opening, false included, which
        // keeps a muted case from carrying over to the next one opened here.
        GameManager1::isSoundMute = sound_off;  // as the menu's switch leaves it
    }

    std::vector<std::string> heard;
};

class LevelVoiceTest : public HeardLevelTest, public ::testing::WithParamInterface<MissionEndCase> {
  protected:
    void open_level(const MissionEndCase& c) { open_heard_level(1, c.language, c.sound_off); }
    // Keeps voice clips only, so that other sounds played at the same moment don't upset the exact
    // comparison in the test.
    std::vector<std::string> voice_heard() const {
        std::vector<std::string> voices;
        for (const std::string& clip : heard)
            if (clip.starts_with("voice/")) voices.push_back(clip);
        return voices;
    }
};

TEST_P(LevelVoiceTest, TheEndOfAMissionIsSpokenAndCaptionedInThePlayersLanguage) {
    const MissionEndCase& c = GetParam();
    open_level(c);
    EXPECT_FALSE(active("radio_caption/line")) << "no caption before a line";
    // Drops what was played while the level opened, leaving only the sounds of the mission's end.
    heard.clear();

    GameManager* manager = find("mission")->get_component<GameManager>();
    if (c.won)
        manager->game_won_called();
    else
        manager->game_lost_called();
    step();

    // Either line of the pair is accepted. The caption tells which one was picked, and the clip
    // must then be of that same line: a German win captioned with the words of "area_secure" must
    // have played just "voice/de/area_secure".
    const std::vector<std::string> lines =
        c.won ? std::vector<std::string>{"mission_accomplished", "area_secure"}
              : std::vector<std::string>{"mission_failed", "mission_failed_pull_out"};
    ASSERT_TRUE(active("radio_caption/line"));
    const std::string shown = text("radio_caption/line/text");
    auto spoken_line = std::find_if(lines.begin(), lines.end(), [&](const std::string& id) {
        const std::string words(radio_caption(id, c.language));
        // Arabic shows joined and in the order it is seen.
        return shown == (c.language == 5 ? text_shaper(world()).shape(words) : words);
    });
    // Fatal, because spoken_line is dereferenced below and the end iterator must not be.
    ASSERT_NE(spoken_line, lines.end()) << "caption \"" << shown << "\"";
    if (c.sound_off)
        EXPECT_TRUE(voice_heard().empty());
    else
        EXPECT_EQ(voice_heard(),
                  std::vector<std::string>{std::string("voice/") + c.folder + "/" + *spoken_line});

    step_seconds(3.0);
    EXPECT_FALSE(active("radio_caption/line")) << "the caption goes once the line is over";
}

// The two muted rows use French and Spanish, so captions are checked in all five languages and
// voice clips in English, German and Arabic.
INSTANTIATE_TEST_SUITE_P(Cases, LevelVoiceTest,
                         ::testing::Values(MissionEndCase{"WonInEnglish", true, 1, false, "en"},
                                           MissionEndCase{"LostInEnglish", false, 1, false, "en"},
                                           MissionEndCase{"WonInGerman", true, 3, false, "de"},
                                           MissionEndCase{"LostInArabic", false, 5, false, "ar"},
                                           MissionEndCase{"WonWithTheSoundOff", true, 2, true, "fr"},
                                           MissionEndCase{"LostWithTheSoundOff", false, 4, true, "es"}),
                         [](const ::testing::TestParamInfo<MissionEndCase>& info) {
                             // Becomes part of the test's name, so names must be unique and hold
                             // only letters, digits and underscores.
                             return std::string(info.param.name);
                         });

// ---- The horn and the alarm ----

class LevelAlertSoundsTest : public HeardLevelTest, public ::testing::WithParamInterface<bool> {
  protected:
    void open_level(int mission) {
        open_heard_level(mission, -1, sound_off());
        // Stops before the tap if the level could not be opened; the start button is what begins
        // play.
        if (HasFatalFailure()) return;
        tap("start_panel/window/start");
        step();
    }
    bool sound_off() const { return GetParam(); }
    int times_heard(const std::string& clip) const {
        return static_cast<int>(std::count(heard.begin(), heard.end(), clip));
    }
    std::string caption() const {
        return active("radio_caption/line") ? text("radio_caption/line/text") : "";
    }
    // Tagged objects without an EnemyDamage are passed over. The pointers are not owned and hold
    // only while the scene keeps those objects.
    std::vector<SceneObject*> living_soldiers() {
        std::vector<SceneObject*> soldiers;
        for (const ObjectRef& s : world().find_all_with_tag("Flesh"))
            if (auto* d = s->get_component<EnemyDamage>(); d && !d->is_dead()) soldiers.push_back(s.get());
        return soldiers;
    }
    // Sets the flag by hand, so the test needs no soldier to really see the player. The effect is
    // looked for only after stepping.
    void spots_the_player(SceneObject& soldier) { soldier.get_component<EnemyAI>()->target_found = true; }
};

TEST_P(LevelAlertSoundsTest, AWaveThatComesInDuringPlaySoundsTheHorn) {
    open_level(4);  // two waves
    EXPECT_EQ(times_heard("wave_horn"), 0) << "the first wave was there before the start";
    // The loop runs over a list made beforehand, so soldiers dying on the way don't disturb it.
    for (SceneObject* soldier : living_soldiers())
        soldier->get_component<EnemyDamage>()->apply_damage(1e4f, false);
    step_seconds(0.5);
    ASSERT_FALSE(living_soldiers().empty()) << "the second wave came in";
    EXPECT_EQ(times_heard("wave_horn"), sound_off() ? 0 : 1);
    EXPECT_EQ(caption(), "[Horn: next wave]");
}

TEST_P(LevelAlertSoundsTest, TheFirstContactSoundsTheAlarmAndLaterOnesAreCaptioned) {
    open_level(1);
    std::vector<SceneObject*> soldiers = living_soldiers();
    ASSERT_GE(soldiers.size(), 2u);
    // With their AI off the soldiers make no contact of their own; the test sets each one itself,
    // in a known order.
    for (SceneObject* soldier : soldiers) soldier->get_component<EnemyAI>()->set_enabled(false);
    spots_the_player(*soldiers[0]);
    step_seconds(0.3);
    EXPECT_EQ(caption(), "[Alarm]") << "one caption for the first contact, not the alarm and the spotting";
    // The count is kept, not fixed at 1: the first contact may play the clip more than once, but
    // the second must add nothing.
    const int alarms = times_heard("alarm");
    EXPECT_EQ(alarms > 0, !sound_off());

    step_seconds(3.0);  // the alarm's caption is down
    spots_the_player(*soldiers[1]);
    step_seconds(0.3);
    EXPECT_EQ(caption(), "[Soldier spotted you]");
    EXPECT_EQ(times_heard("alarm"), alarms) << "the alarm sounds once a mission";
}

INSTANTIATE_TEST_SUITE_P(Sound, LevelAlertSoundsTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "sound_off" : "sound_on";
                         });

}  // namespace
}  // namespace holdout::test
