// The mission's radio voice: which clip each callout plays and how loud, the queue that keeps
// two lines from talking over each other, the sound switch, and the language of the voice.

#include "level/interactive_sound_player.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "audio_language/game_manager1.h"
#include "platform/engine/log.h"
#include "platform/engine/run_state.h"
#include "platform/engine/world.h"

namespace holdout::test {
namespace {

// Holds what reached the device, so the volume is the final one after any scaling.
struct Heard {
    std::string clip;
    float volume;
    double at;  // unscaled seconds
};

// Every clip started, with its volume and when.
class HeardBackend final : public AudioBackend {
  public:
    // Keeps pointers only: the list belongs to the fixture and the clock to the World that will
    // own this backend, so both have to outlive it.
    HeardBackend(std::vector<Heard>& out, const GameClock& clock) : heard_(&out), clock_(&clock) {}
    // The returned handle is the new length of the list: 1 for the first clip, 2 for the second.
    // Numbers start again at 1 once a test clears the list, which does no harm here because stop
    // and set_volume ignore their handle.
    int play(const AudioClip& clip, float volume, bool) override {
        heard_->push_back({clip.name, volume, clock_->unscaled_time()});
        return static_cast<int>(heard_->size());
    }
    // Stopping leaves the entry in place, so a test sees every start even if the clip was later
    // cut off.
    void stop(int) override {}
    void set_volume(int, float) override {}

  private:
    std::vector<Heard>* heard_;
    const GameClock* clock_;
};

// A Component so that the scene can own it beside the voice, and a CalloutCaptions so that the
// voice can call it. Captions are kept in the order they come, repeats included.
class CaptionRecorder final : public Component, public CalloutCaptions {
  public:
    std::vector<std::string> lines;
    // Copies the id into a string, since a view is good only as long as the text it points to.
    void show_caption(std::string_view line_id, float) override { lines.emplace_back(line_id); }
};

class InteractiveSoundPlayerTest : public ::testing::Test {
  protected:
    // Besides running before each test, this is called again inside the queue test, so it has to
    // rebuild everything and leave nothing of an earlier world behind.
    void SetUp() override {
        // The mute flag on GameManager1 is static and would outlast a World. The tests that switch
        // it on do not switch it off again and rely on this reset.
        reset_run_state();
        heard.clear();
        // On a repeated call the old World is destroyed here, and voice_ and captions_ point at
        // dead components until the scene below is loaded.
        world_ = std::make_unique<World>(PrefsStore::open_in_memory());
        // Installed before the scene loads, so that even a clip started by the first frame would
        // be recorded.
        world_->set_audio_backend(std::make_unique<HeardBackend>(heard, world_->clock()));
        // The builder gives the object an audio source but no tag and no link to that source. The
        // first test can therefore check that the voice sets up both by itself.
        world_->scenes().register_scene("1", [this](Scene& scene) {
            SceneObject& o = scene.create_object("voice");
            o.add_component<AudioSource>();
            voice_ = &o.add_component<interactive_sound_player>();
            captions_ = &o.add_component<CaptionRecorder>();
            voice_->captions = captions_;
        });
        ASSERT_TRUE(world_->scenes().load("1"));
        // One frame lets the components start before the test body runs. The clock has moved on by
        // then, which is why timed tests either measure from a noted start or leave some slack.
        step();
    }
    // The World goes first, so that whatever its components still write to the run state while
    // being destroyed is wiped by the reset after it.
    void TearDown() override {
        world_.reset();
        reset_run_state();
    }

    interactive_sound_player& voice() { return *voice_; }
    CaptionRecorder& captions() { return *captions_; }
    World& world() { return *world_; }
    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) world_->step(1.0 / 60.0);
    }
    // Counts unscaled time, because with the time scale at 0 scaled time would stand still and the
    // loop would not end. The 1e-9 absorbs rounding: thirty frames of 1/60 s may add up to
    // slightly under 0.5 and would otherwise cost one frame more. A time already past takes no
    // step.
    void step_until(double unscaled) {
        while (world_->clock().unscaled_time() + 1e-9 < unscaled) step();
    }
    // Goes through the object's message dispatch instead of calling the method, so the spelling of
    // each message name is tested too.
    void send(const std::string& message, MessageArg arg = {}) {
        voice_->object().send_message(message, arg, true);
    }
    std::vector<std::string> heard_clips() const {
        std::vector<std::string> names;
        for (const Heard& h : heard) names.push_back(h.clip);
        return names;
    }

    // Declared before world_ and so destroyed after it, which keeps the backend's pointer valid
    // for the whole life of the World.
    std::vector<Heard> heard;

  private:
    std::unique_ptr<World> world_;
    // Set by the scene builder and owned by the scene, so these two pointers are good only until
    // the World is replaced or reset.
    interactive_sound_player* voice_ = nullptr;
    CaptionRecorder* captions_ = nullptr;
};

TEST_F(InteractiveSoundPlayerTest, TagsItsObjectAndTakesItsOwnAudioSource) {
    EXPECT_EQ(voice().object().tag(), "interactive_sound");
    EXPECT_EQ(voice().audio_player.get(), voice().object().get_component<AudioSource>());
}

// Each callout by its message name: the clips heard, in order, and their volume scales (the
// source's volume is 1, so the device hears the scale itself).
struct CalloutCase {
    // Clips and volumes are matched by index, so both lists of a row need the same length.
    const char* message;
    std::vector<std::string> clips;
    std::vector<float> volumes;
};

TEST_F(InteractiveSoundPlayerTest, EveryCalloutPlaysItsClipAtItsVolume) {
    interactive_sound_player& v = voice();
    // 0.7 differs from the fixed scales 1, 2, 3 and 5 in the table, so the expected volume also
    // shows which callouts follow generic_vol.
    v.generic_vol = 0.7f;
    // Callouts that hold a list of clips get a single entry, so the result is the same however one
    // is picked from the list.
    v.enemy_die_sound = {{"die", 1.f}};
    // The number of enemies left is the index into this list, so slot 0 stays empty and "one_left"
    // sits at 1.
    v.mans_left = {std::nullopt, AudioClip{"one_left", 1.f}};
    v.fail_music = AudioClip{"fail", 1.f};
    v.success_music = AudioClip{"success", 1.f};
    v.looser = AudioClip{"looser", 1.f};
    v.mission_accom = {{"accomplished", 1.f}};
    v.open_fire = AudioClip{"fire_order", 1.f};
    v.random_military_sound = AudioClip{"military", 1.f};
    v.request_air_support = AudioClip{"air_support", 1.f};
    v.you_not_forjob = AudioClip{"not_for_job", 1.f};
    v.under_heavy_fire = AudioClip{"heavy_fire", 1.f};
    v.spotted_sound = AudioClip{"alarm", 1.f};
    v.generic_mission_fail = {{"failed", 1.f}};
    v.wave_sounds = {{"wave", 1.f}};
    v.you_are_spotted = {{"spotted", 1.f}};
    v.you_are_notgood = AudioClip{"not_good", 1.f};
    v.dont_waste_bullet = {{"bullets", 1.f}};
    v.golden_bullet = {{"golden", 1.f}};
    v.head_shot = AudioClip{"head", 1.f};
    v.kill_them_all = {{"kill_all", 1.f}};
    v.shoot_for_head = AudioClip{"shoot_head", 1.f};
    v.try_again = AudioClip{"again", 1.f};
    v.try_some_time = AudioClip{"some_time", 1.f};
    v.barrel_blast = AudioClip{"barrel", 1.f};
    v.heli_destroy_sound = AudioClip{"heli", 1.f};

    // Two rows expect two clips from one message: play_under_heavyfire gives the not-for-job line
    // at 0.7 and then its own at 1, and play_spotted_sound starts the same alarm twice, at 0.7 and
    // at 1. The two "kill" messages share one clip.
    const std::vector<CalloutCase> cases{
        {"play_enemy_die_sound", {"die"}, {5.f}},
        {"play_fail", {"fail"}, {1.f}},
        {"play_success", {"success"}, {1.f}},
        {"play_looser", {"looser"}, {1.f}},
        {"play_mission_accomplished", {"accomplished"}, {5.f}},
        {"play_open_fire", {"fire_order"}, {0.7f}},
        {"play_random_military_sound", {"military"}, {1.f}},
        {"play_request_air_support", {"air_support"}, {1.f}},
        {"play_under_heavyfire", {"not_for_job", "heavy_fire"}, {0.7f, 1.f}},
        {"play_spotted_sound", {"alarm", "alarm"}, {0.7f, 1.f}},
        {"play_generic_mission_fail", {"failed"}, {2.f}},
        {"play_wave_sound", {"wave"}, {2.f}},
        {"play_youare_notforjob", {"not_for_job"}, {0.7f}},
        {"play_you_spotted", {"spotted"}, {2.f}},
        {"play_youare_notgood", {"not_good"}, {0.7f}},
        {"play_dont_waste_bulet", {"bullets"}, {2.f}},
        {"play_golden_shot", {"golden"}, {2.f}},
        {"play_head_shot", {"head"}, {1.f}},
        {"play_kill_em_all", {"kill_all"}, {2.f}},
        {"play_kill_them_all", {"kill_all"}, {2.f}},
        {"play_shoot_for_head", {"shoot_head"}, {0.7f}},
        {"play_try_again", {"again"}, {0.7f}},
        {"try_some_othertime", {"some_time"}, {0.7f}},
        {"barrel_shot_sound", {"barrel"}, {1.f}},
        {"heli_destroy_sound_func", {"heli"}, {3.f}},
    };
    for (const CalloutCase& c : cases) {
        SCOPED_TRACE(c.message);
        // The clips last 1 s, so 1.5 s leaves the source silent. Otherwise a queued line would be
        // held back and the golden shot dropped.
        step_until(world().clock().unscaled_time() + 1.5);  // every clip before has ended
        // Forgets the last queued line, so that no row depends on the one before it.
        v.current_clip.reset();
        heard.clear();
        send(c.message);
        // Has to be an ASSERT: the loop below indexes heard by the expected volumes and would run
        // past its end if a clip were missing.
        ASSERT_EQ(heard_clips(), c.clips);
        for (size_t i = 0; i < c.volumes.size(); ++i) EXPECT_FLOAT_EQ(heard[i].volume, c.volumes[i]);
    }
    heard.clear();
    // Sent apart from the table because it needs a number. The heli clip of the last row has only
    // just started, yet this line is expected at once.
    send("play_mans_left", 1);
    ASSERT_EQ(heard_clips(), std::vector<std::string>{"one_left"});
    EXPECT_FLOAT_EQ(heard[0].volume, 0.7f);
}

TEST_F(InteractiveSoundPlayerTest, AnEnemiesLeftNumberWithoutItsClipIsLoggedAndSilent) {
    voice().mans_left = {std::nullopt, AudioClip{"one_left", 1.f}, AudioClip{"two_left", 1.f}};
    // One value below the list, one for the empty slot, and 3, which is one past the last index of
    // a list of three.
    for (int no : {-1, 0, 3}) {
        SCOPED_TRACE(no);
        // A new capture for each number, so the count of 1 belongs to that call alone.
        LogCapture logs;
        voice().play_mans_left(no);
        EXPECT_TRUE(heard.empty());
        EXPECT_EQ(logs.count("check mans left array! there is a problem"), 1);
    }
    voice().play_mans_left(2);
    EXPECT_EQ(heard_clips(), std::vector<std::string>{"two_left"});
}

// Requests at given times, queued (through generic_player) or direct (the head-shot line), and
// when each clip is heard. "A" lasts 2 s, "D" 2 s, the others 1 s.
struct Request {
    // Counted from the start of the case. Requests have to be in rising order, as step_until
    // cannot go back.
    double at;
    const char* clip;
    // When false the test calls play_head_shot, which ignores the clip name given here, so such a
    // request must be named "D".
    bool queued = true;
};
struct QueueCase {
    const char* name;
    std::vector<Request> requests;
    // In order of starting, which may differ from the order of the requests.
    std::vector<std::pair<std::string, double>> heard;
};

TEST_F(InteractiveSoundPlayerTest, QueuedLinesWaitTheFullLengthOfTheLineBefore) {
    // The wait runs from the request, not from the start of the line before. B asked for at 0.5
    // over the 2 s A is heard at 0.5 + 2 = 2.5, although A ends at 2.0. In the last case C comes
    // at 2.0 while D sounds until 3.5, yet waits only for the 1 s of B, the last queued line, and
    // starts at 3.0 over D.
    const std::vector<QueueCase> cases{
        {"a line over a silent source starts at once", {{0.0, "A"}}, {{"A", 0.0}}},
        {"the second line waits the first line's length from its own request",
         {{0.0, "A"}, {0.5, "B"}},
         {{"A", 0.0}, {"B", 2.5}}},
        {"a third line while one waits starts at once, over the first",
         {{0.0, "A"}, {0.5, "B"}, {1.0, "C"}},
         {{"A", 0.0}, {"C", 1.0}, {"B", 2.5}}},
        {"once the waiting line has played, the queue takes the next",
         {{0.0, "A"}, {0.5, "B"}, {3.0, "C"}},
         {{"A", 0.0}, {"B", 2.5}, {"C", 4.0}}},
        {"a line after the source fell silent starts at once",
         {{0.0, "B"}, {1.5, "C"}},
         {{"B", 0.0}, {"C", 1.5}}},
        {"over a direct line alone, with no line before it, a queued one starts at once",
         {{0.0, "D", false}, {0.5, "B"}},
         {{"D", 0.0}, {"B", 0.5}}},
        {"over a direct line, the wait is the length of the last queued line, not of what sounds",
         {{0.0, "B"}, {1.5, "D", false}, {2.0, "C"}},
         {{"B", 0.0}, {"D", 1.5}, {"C", 3.0}}},
    };
    auto clip = [](const char* name) { return AudioClip{name, name[0] == 'A' ? 2.f : 1.f}; };
    for (const QueueCase& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();  // a fresh world for each case
        // Set after SetUp, which has just made a new voice.
        voice().head_shot = AudioClip{"D", 2.f};
        const double t0 = world().clock().unscaled_time();
        for (const Request& r : c.requests) {
            step_until(t0 + r.at);
            if (r.queued)
                voice().generic_player(clip(r.clip));
            else
                voice().play_head_shot();
        }
        // The latest start expected is 4.0, so two more seconds would bring out a line that is
        // played twice or too late.
        step_until(t0 + 6.0);
        ASSERT_EQ(heard.size(), c.heard.size());
        for (size_t i = 0; i < heard.size(); ++i) {
            EXPECT_EQ(heard[i].clip, c.heard[i].first);
            // Lines can start only on a frame, so a start may be off by one frame; the 1e-6 is for
            // rounding.
            EXPECT_NEAR(heard[i].at - t0, c.heard[i].second, 1.0 / 60.0 + 1e-6) << heard[i].clip;
        }
        // If the mark stayed set, the next line would be treated as a third one and start over
        // whatever is sounding, as in the third case.
        EXPECT_FALSE(voice().is_queued);
    }
}

TEST_F(InteractiveSoundPlayerTest, AWaitingLineIsHeldWhileTheGameIsPaused) {
    voice().generic_player(AudioClip{"A", 2.f});
    step_until(0.5);
    voice().generic_player(AudioClip{"B", 1.f});
    // Paused in the same frame as the request, so the whole 2 s wait of B is still to come. Play
    // resumes at 6.0, B is due near 8.0, and the check at 8.5 leaves half a second to spare.
    world().clock().set_time_scale(0.f);
    step_until(6.0);
    EXPECT_EQ(heard_clips(), std::vector<std::string>{"A"});
    world().clock().set_time_scale(1.f);
    step_until(8.5);
    EXPECT_EQ(heard_clips(), (std::vector<std::string>{"A", "B"}));
}

TEST_F(InteractiveSoundPlayerTest, AVoiceShownAgainAfterALineWaitedStillQueuesItsLines) {
    voice().generic_player(AudioClip{"A", 2.f});
    step_until(0.5);
    voice().generic_player(AudioClip{"B", 1.f});
    // Hides the voice while B is still waiting. If the waiting mark survived this, D would later
    // start at once over C instead of queuing behind it.
    voice().object().set_active(false);
    step();
    voice().object().set_active(true);
    step_until(3.0);
    voice().generic_player(AudioClip{"C", 2.f});
    step_until(3.5);
    voice().generic_player(AudioClip{"D", 1.f});
    // C lasts 2 s and D is asked for at 3.5, so D is due at 5.5: silent at 4.0, heard once by 6.0.
    // Only D is counted, which leaves open whether B is heard.
    step_until(4.0);
    const std::vector<std::string> early = heard_clips();
    EXPECT_EQ(std::count(early.begin(), early.end(), "D"), 0) << "D must wait for C";
    step_until(6.0);
    const std::vector<std::string> late = heard_clips();
    EXPECT_EQ(std::count(late.begin(), late.end(), "D"), 1);
}

TEST_F(InteractiveSoundPlayerTest, AGoldenShotIsHeardOnlyOverASilentSource) {
    voice().golden_bullet = {{"golden", 1.f}};
    voice().generic_player(AudioClip{"A", 2.f});
    voice().play_golden_shot();
    EXPECT_EQ(heard_clips(), std::vector<std::string>{"A"});
    // A lasts 2 s and began just after the first frame, so by 2.2 the source is silent.
    step_until(2.2);
    voice().play_golden_shot();
    EXPECT_EQ(heard_clips(), (std::vector<std::string>{"A", "golden"}));
}

TEST_F(InteractiveSoundPlayerTest, FarGunfireIsHeardOnAboutOneCallInThreeAtLowVaryingVolumes) {
    // The calls all fall within one frame; a clip of length 0 leaves nothing sounding from one
    // call to the next.
    voice().fire_sound = AudioClip{"fire", 0.f};
    constexpr int kCalls = 900;
    for (int i = 0; i < kCalls; ++i) voice().play_fire_sound();
    const double share = static_cast<double>(heard.size()) / kCalls;
    // With 900 calls at one in three the share has a standard deviation of about 0.016, so 0.06
    // allows nearly four of them and a chance failure is rare.
    EXPECT_NEAR(share, 1.0 / 3.0, 0.06);
    // Both start outside the expected range, so the first clip heard replaces them.
    float lowest = 1.f, highest = 0.f;
    for (const Heard& h : heard) {
        lowest = std::min(lowest, h.volume);
        highest = std::max(highest, h.volume);
    }
    EXPECT_GE(lowest, 0.01f);
    EXPECT_LE(highest, 0.5f);
    EXPECT_GT(highest - lowest, 0.3f) << "the volume is drawn anew each time";
}

TEST_F(InteractiveSoundPlayerTest, WithTheSoundOffNothingPlaysButEveryRadioLineIsCaptioned) {
    // Two clips are given, and the caption expected with the sound off is that of the first.
    voice().mission_accom = {{"mission_accomplished", 1.f}, {"area_secure", 1.f}};
    voice().open_fire = AudioClip{"open_fire", 1.f};
    voice().head_shot = AudioClip{"head_shot", 1.f};
    voice().fire_sound = AudioClip{"fire", 1.f};
    voice().wave_sounds = {{"wave_horn", 1.f}};
    voice().mans_left = {std::nullopt, AudioClip{"enemies_left_1", 1.f}};
    GameManager1::isSoundMute = true;
    // golden_bullet is left empty here, and play_golden_shot is expected to leave neither a sound
    // nor a caption.
    for (const char* message : {"play_mission_accomplished", "play_open_fire", "play_head_shot",
                                "play_fire_sound", "play_wave_sound", "play_golden_shot"})
        send(message);
    send("play_mans_left", 1);
    EXPECT_TRUE(heard.empty());
    // A muted line must not take the waiting place, or a later line would find the queue occupied.
    EXPECT_FALSE(voice().is_queued);
    EXPECT_EQ(captions().lines, (std::vector<std::string>{"mission_accomplished", "open_fire", "head_shot",
                                                          "wave_horn", "enemies_left_1"}))
        << "the horn that tells of a wave has its caption, the far gunfire none";
}

TEST_F(InteractiveSoundPlayerTest, ALineWaitingWhenTheSoundIsSwitchedOffStillPlays) {
    voice().generic_player(AudioClip{"A", 2.f});
    voice().generic_player(AudioClip{"B", 1.f});
    // The switch is tested when a line is asked for, not when it falls due. B was accepted before
    // and starts after about 2 s; C, as a third line, would have started at once if the sound were
    // on.
    GameManager1::isSoundMute = true;
    voice().generic_player(AudioClip{"C", 1.f});
    step_until(2.5);
    EXPECT_EQ(heard_clips(), (std::vector<std::string>{"A", "B"}));
}

struct LanguageCase {
    // Empty means that nothing is written to the preferences.
    std::optional<int> stored;
    const char* folder;
};

TEST_F(InteractiveSoundPlayerTest, RadioLinesSpeakTheStoredLanguageAndEffectsPlayAsNamed) {
    // The row without a stored value has to come first, since the World is shared and a written
    // preference stays. 0 and 9 lie outside 1 to 5; as 0 follows the "ar" row, it shows that the
    // fallback is English and not the last language used.
    const std::vector<LanguageCase> cases{
        {std::nullopt, "en"}, {1, "en"}, {2, "fr"}, {3, "de"}, {4, "es"}, {5, "ar"}, {0, "en"}, {9, "en"}};
    voice().head_shot = AudioClip{"head_shot", 1.f};
    voice().barrel_blast = AudioClip{"explosion", 1.f};
    for (const LanguageCase& c : cases) {
        SCOPED_TRACE(c.folder);
        // No frame or reload follows the change, so the language has to be looked up when the line
        // is played.
        if (c.stored) world().prefs().set_int("language_selected", *c.stored);
        heard.clear();
        voice().play_head_shot();
        voice().barrel_shot_sound();
        EXPECT_EQ(heard_clips(),
                  (std::vector<std::string>{std::string("voice/") + c.folder + "/head_shot", "explosion"}));
    }
}

}  // namespace
}  // namespace holdout::test
