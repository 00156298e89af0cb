// The end of a mission, won or lost, and the counters of the run.

#include <gtest/gtest.h>

#include "level_fixture.h"
#include "platform/engine/log.h"

namespace holdout::test {
namespace {

// Notes whether the mission had already been declared over when its AI was switched off.
class WatchfulAI final : public EnemyAI {
  public:
    bool disabled = false;
    bool ended_when_disabled = false;

    // Runs the normal disabling first, then looks at the result flag of the HUD. Without a HUD
    // object the flag stays false.
    void on_disable() override {
        EnemyAI::on_disable();
        // Only the first switch-off counts; a later one, when the mission is already over, must
        // not overwrite what was seen.
        if (disabled) return;
        disabled = true;
        if (SceneObject* hud = world().find_with_tag("ingamegui").get())
            ended_when_disabled = hud->get_component<InGameGUI>()->is_game_ended;
    }
};

// Loads a mission with one wave of 3 and five points at x = 10 … 50. The starter is off, so a test
// begins without enemies and calls the manager itself.
class GameManagerTest : public LevelTest {
  protected:
    void SetUp() override {
        LevelTest::SetUp();
        LevelSetup setup;
        for (int i = 0; i < 5; ++i)
            setup.spawn_points.push_back({10.f + 10.f * static_cast<float>(i), 0.f, 0.f});
        setup.levels = {LEVELS{}, waves_of({3})};
        setup.run_starter = false;
        load_level(setup);
        step();
    }
    // Adds the object that receives the spoken callouts, found by its tag. It goes into the active
    // scene, so the level has to be loaded first, and it records just the two messages named here.
    MessageRecorder& add_voice() {
        SceneObject& voice = world().scenes().active_scene()->create_object("voice");
        voice.set_tag("interactive_sound");
        return voice.add_component<MessageRecorder>(
            std::vector<std::string>{"play_mission_accomplished", "play_generic_mission_fail"});
    }
    MessageRecorder& end_messages() { return recorder("ingamegui"); }
};

TEST_F(GameManagerTest, TheFirstRunOfTheLevelZeroesTheKillCountersButKeepsTheMission) {
    GameManager::level_no = 3;
    GameManager::soldier_killed = 5;
    GameManager::head_shot_count = 4;
    GameManager::humvee_destroyed = 2;
    GameManager::heli_destroyed = 1;
    // SetUp has already run the level once, so the counters are filled by hand and the scene is
    // loaded again. The mission number has to survive, as it chooses the tables to play.
    ASSERT_TRUE(world().scenes().load("1"));
    step();
    EXPECT_EQ(GameManager::soldier_killed, 0);
    EXPECT_EQ(GameManager::head_shot_count, 0);
    EXPECT_EQ(GameManager::humvee_destroyed, 0);
    EXPECT_EQ(GameManager::heli_destroyed, 0);
    EXPECT_EQ(GameManager::level_no, 3);
}

TEST_F(GameManagerTest, AWinEndsTheMissionAtOnce) {
    manager().CallGameWon();
    EXPECT_TRUE(gui().is_game_ended);
    EXPECT_TRUE(gui().game_status);
    EXPECT_EQ(end_messages().count("game_is_ended"), 0) << "a direct call, not the deferred message";
}

TEST_F(GameManagerTest, ThePlayersDeathStopsAndDisablesTheWaveBeforeTheLostResult) {
    // Has to come before the spawn, so that each enemy of the wave carries the watching AI.
    waves().EnemyToSpawn = {soldier_template<WatchfulAI>()};
    waves().CheckDistanceAndSpawnEnemyNew(player());
    // Gives the permission that the defeat must take away again.
    waves().StartAllEnemies();
    ASSERT_EQ(wave().size(), 3u);

    manager().CallGameFail();
    for (SceneObject* e : wave()) {
        auto* ai = e->get_component<WatchfulAI>();
        EXPECT_FALSE(ai->enabled());
        EXPECT_FALSE(ai->attack_allowed);
        // Without this check the next one would also pass for an AI that was never switched off,
        // since its flag starts as false.
        EXPECT_TRUE(ai->disabled);
        EXPECT_FALSE(ai->ended_when_disabled) << "the enemies are stopped first";
    }
    EXPECT_TRUE(gui().is_game_ended);
    EXPECT_FALSE(gui().game_status);
}

// One way to ask for the end. `callout` is the message the voice object should hear and stays
// empty in the case without such an object.
struct DeferredEndCase {
    const char* name;
    void (GameManager::*request)();
    bool voice;
    const char* callout;
    bool won;

    friend void PrintTo(const DeferredEndCase& c, std::ostream* os) { *os << c.name; }
};

class DeferredEndTest : public GameManagerTest, public ::testing::WithParamInterface<DeferredEndCase> {};

TEST_P(DeferredEndTest, AnEndRequestGivesOneCalloutAtOnceAndOneResultMessageAfterAPause) {
    const DeferredEndCase& c = GetParam();
    MessageRecorder* voice = c.voice ? &add_voice() : nullptr;
    LogCapture logs;
    (manager().*c.request)();
    (manager().*c.request)();
    // A third request through another method. The first one decides: no second callout, no second
    // result.
    manager().call_game_end();
    EXPECT_TRUE(manager().is_game_ended());
    if (voice) {
        EXPECT_EQ(voice->count(c.callout), 1);
        // One message in all, so neither a repeat nor the callout of the opposite result was sent.
        EXPECT_EQ(voice->heard.size(), 1u);
    }

    // The manager's own flag is set at once, but the result message comes between 0.35 s and 0.45
    // s later. The further second below shows that it is not sent again.
    step_seconds(0.35);
    EXPECT_EQ(end_messages().count("game_is_ended"), 0);
    step_seconds(0.1);
    ASSERT_EQ(end_messages().args<bool>("game_is_ended"), std::vector<bool>{c.won});
    EXPECT_TRUE(gui().is_game_ended);
    EXPECT_EQ(gui().game_status, c.won);
    step_seconds(1.0);
    EXPECT_EQ(end_messages().count("game_is_ended"), 1);
    EXPECT_EQ(logs.count("has no receiver"), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Requests, DeferredEndTest,
    ::testing::Values(
        DeferredEndCase{"won", &GameManager::game_won_called, true, "play_mission_accomplished", true},
        DeferredEndCase{"time_up", &GameManager::game_lost_called, true, "play_generic_mission_fail", false},
        DeferredEndCase{"player_dead", &GameManager::player_dead, true, "play_generic_mission_fail", false},
        DeferredEndCase{"no_voice_object", &GameManager::game_won_called, false, "", true}),
    [](const auto& info) { return std::string(info.param.name); });

class MissionTimeLimitTest : public LevelTest {
  protected:
    void SetUp() override {
        LevelTest::SetUp();
        // The number appears in the logged reason for the loss.
        GameManager::level_no = 4;
        LevelSetup setup;
        setup.spawn_points = {{20.f, 0.f, 0.f}};
        setup.levels = {LEVELS{}, waves_of({1})};
        // No wave is spawned, so no death can end the mission before its limit.
        setup.run_starter = false;
        setup.mission_time_limit = 5.f;
        load_level(setup);
        step();
    }
};

TEST_F(MissionTimeLimitTest, AMissionStillOpenAtItsLimitIsLostWithTheReasonLogged) {
    LogCapture logs;
    // Paused time does not count.
    world().clock().set_time_scale(0.f);
    // Six times the limit passes at time scale 0 and must add nothing to the mission time.
    step_seconds(30.0);
    world().clock().set_time_scale(1.f);
    // 4.8 s is just short of the limit of 5 s; the 0.4 s that follow bring it to 5.2 s.
    step_seconds(4.8);
    EXPECT_FALSE(manager().is_game_ended());
    step_seconds(0.4);
    EXPECT_TRUE(manager().is_game_ended());
    EXPECT_TRUE(logs.contains("mission 4 lost: time limit of 5 s reached"));
    // Leaves time for the deferred result message to reach the HUD.
    step_seconds(0.5);
    EXPECT_TRUE(gui().is_game_ended);
    EXPECT_FALSE(gui().game_status);
}

TEST_F(MissionTimeLimitTest, AMissionAlreadyWonIsNotLostAtTheLimit) {
    LogCapture logs;
    step_seconds(2.0);
    manager().CallGameWon();
    // 2 + 5 = 7 s, well past the limit. The direct win sets the result in the HUD but not the
    // manager's own flag, which would turn true only if the limit had still asked for an end.
    step_seconds(5.0);
    EXPECT_FALSE(manager().is_game_ended()) << "no deferred end after the win";
    EXPECT_TRUE(gui().game_status);
    EXPECT_EQ(logs.count("time limit"), 0);
}

}  // namespace
}  // namespace holdout::test
