// The waves of a mission: spawn bands, wave sizes, the count of the dead, the next wave around
// the player and the win after the last.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "level_fixture.h"
#include "platform/engine/log.h"
#include "progress/prefs_keys.h"

namespace holdout::test {
namespace {

using ::testing::ElementsAre;

// Ten points 10 units apart along x, starting at `x0`.
std::vector<Vec3> row_of_points(float x0) {
    std::vector<Vec3> out;
    // With x0 = 1000 the points stand at 1000, 1010, … 1090. As y and z stay 0, the distance
    // between two points is just the difference of their x.
    for (int i = 0; i < 10; ++i) out.push_back({x0 + 10.f * static_cast<float>(i), 0.f, 0.f});
    return out;
}

// Adds wave checks to LevelTest. A test loads a setup, steps a frame, brings a wave in through the
// starter or a direct spawn call, then kills enemies and looks at the counters, the next wave and
// the result. The kill(int) below hides the base class overload for a single object, so that one
// has to be called with its qualifier.
class EnemyWaveSystemTest : public LevelTest {
  protected:
    // Two clusters far apart: a band of 1 … 200 around any place in one cluster holds at least
    // nine points of it and none of the other.
    LevelSetup two_clusters(const std::vector<int>& wave_sizes) {
        LevelSetup setup;
        setup.spawn_points = row_of_points(0.f);
        for (Vec3 p : row_of_points(1000.f)) setup.spawn_points.push_back(p);
        // The levels and the two radius tables are read at the same index. Index 0 is a blank and
        // the mission under test sits at index 1, so all three need the same layout.
        setup.levels = {LEVELS{}, waves_of(wave_sizes)};
        setup.min_dist = {0.f, 1.f};
        // With the player on the point at x = 0, that point is at distance 0 and drops out, 10 …
        // 90 stay in, and the other cluster begins at 1000, far beyond 200. The nine places left
        // are enough for the largest wave used here, which is 8.
        setup.max_dist = {0.f, 200.f};
        return setup;
    }

    // The current wave: `size` enemies at distinct spawn points inside the band around `centre`.
    void expect_wave_around(Vec3 centre, size_t size, float min, float max) {
        // wave() still returns enemies that have died, so its size tells which wave is current and
        // not how many are alive. A failed ASSERT below leaves only this helper; the calling test
        // goes on.
        std::vector<SceneObject*> enemies = wave();
        ASSERT_EQ(enemies.size(), size);
        // Equal places collapse into one entry, so the set reaches `size` only if no two enemies
        // share a place.
        std::set<std::pair<float, float>> places;
        for (SceneObject* e : enemies) {
            float d = distance(e->position(), centre);
            EXPECT_GE(d, min);
            EXPECT_LE(d, max);
            // The comparison is exact, without a tolerance: an enemy has to be put on the point
            // itself, not near it.
            bool at_point = std::any_of(starter().SpawningPoints.begin(), starter().SpawningPoints.end(),
                                        [&](const ObjectRef& p) { return p->position() == e->position(); });
            EXPECT_TRUE(at_point) << e->position().x;
            places.insert({e->position().x, e->position().z});
        }
        EXPECT_EQ(places.size(), size) << "two enemies share a spawn point";
    }

    // A place in the cluster the player is not in, 5 units beside its first point.
    Vec3 other_cluster() { return {player().position().x < 500.f ? 1005.f : 5.f, 0.f, 0.f}; }

    void kill(int count) {
        for (int i = 0; i < count; ++i) {
            // The living are looked up again in each round, because the soldier killed before must
            // not be picked twice and the last death of a wave brings in new ones.
            std::vector<SceneObject*> alive = living_soldiers();
            ASSERT_FALSE(alive.empty());
            LevelTest::kill(*alive.front());
        }
    }
};

TEST_F(EnemyWaveSystemTest, ThreeWavesFollowThePlayerAndTheLastDeathWinsTheMission) {
    // Marks the first tutorial as done; otherwise a single tutorial enemy would take the place of
    // wave one.
    prefs().set_int(keys::kTutFirstLevel, 1);
    load_level(two_clusters({4, 6, 8}));
    step();
    LogCapture logs;

    // Before the start: the first wave stands around the player's spawn point, harmless.
    expect_wave_around(player().position(), 4, 1.f, 200.f);
    EXPECT_EQ(waves().WaveSpawned, 1);
    // Spawning a wave does not count it. The total is taken when the enemies get permission to
    // attack, which is why it is 0 here and 4 right after the start.
    EXPECT_EQ(waves().TotalEnemiesSpawned, 0);
    for (SceneObject* e : wave()) EXPECT_FALSE(enemy_ai_of(*e)->attack_allowed);

    starter().start_the_game();
    EXPECT_EQ(waves().TotalEnemiesSpawned, 4);
    // The hunt begins 2 s after the start; 0.1 s more keeps the check clear of the frame on which
    // it happens.
    step_seconds(2.1);
    for (SceneObject* e : wave()) EXPECT_TRUE(enemy_ai_of(*e)->hunt);

    // The player has to move before the last kill, since that death spawns the next wave around
    // the place where the player stands at that moment. From the first cluster this leads to x =
    // 1005, and the next call leads back to x = 5.
    player().set_position(other_cluster());
    kill(3);
    // Three of four are dead, yet the list keeps all four. It would show 6 if the next wave had
    // come too early.
    EXPECT_EQ(wave().size(), 4u) << "the wave is not cleared yet";
    kill(1);
    EXPECT_EQ(GameManager::soldier_killed, 4);
    expect_wave_around(player().position(), 6, 1.f, 200.f);
    EXPECT_EQ(waves().TotalEnemiesSpawned, 6);
    for (SceneObject* e : wave()) {
        EXPECT_TRUE(enemy_ai_of(*e)->attack_allowed) << "a later wave may attack at once";
        // Only the first wave goes hunting after the 2 s delay; a later one gets its permission at
        // the spawn but no hunt order yet.
        EXPECT_FALSE(enemy_ai_of(*e)->hunt);
    }

    player().set_position(other_cluster());
    kill(6);
    // The kill counter runs on over the waves: 4 + 6 = 10 here and 10 + 8 = 18 at the end.
    EXPECT_EQ(GameManager::soldier_killed, 10);
    expect_wave_around(player().position(), 8, 1.f, 200.f);

    // One enemy of the last wave is left alive, to show that the sound and the result wait for the
    // very last death.
    kill(7);
    EXPECT_EQ(camera_messages().count("play_mission_accomplish_sound"), 0);
    EXPECT_FALSE(gui().is_game_ended);
    kill(1);
    EXPECT_EQ(GameManager::soldier_killed, 18);
    EXPECT_EQ(camera_messages().count("play_mission_accomplish_sound"), 1);
    EXPECT_TRUE(gui().is_game_ended);
    EXPECT_TRUE(gui().game_status);
    // Three waves have two changes between them, so each of the two calls is logged once.
    EXPECT_EQ(logs.count("Call next wave1"), 1);
    EXPECT_EQ(logs.count("Call next wave2"), 1);
    EXPECT_EQ(logs.count("has no receiver"), 0);
}

// One spawn band with the points around it. The test reads an enemy's x as its distance, which
// works only while the player stands at x = 0 and the points lie on the positive side.
struct BandCase {
    const char* name;
    float min, max;
    std::vector<float> points;  // distances along x from the centre
    int wave_size;
    size_t spawned;
    // May hold more places than `spawned`: a wave of one may stand on any of three points, so the
    // test asks for membership and not for one fixed place.
    std::set<float> admitted;  // the distances the enemies may stand at

    // GoogleTest finds this by argument lookup and prints the case name in place of the raw bytes
    // of the struct.
    friend void PrintTo(const BandCase& c, std::ostream* os) { *os << c.name; }
};

class SpawnBandTest : public EnemyWaveSystemTest, public ::testing::WithParamInterface<BandCase> {};

TEST_P(SpawnBandTest, EnemiesStandOnlyOnPointsInsideTheBand) {
    const BandCase& c = GetParam();
    LevelSetup setup;
    for (float d : c.points) setup.spawn_points.push_back({d, 0.f, 0.f});
    setup.levels = {LEVELS{}, waves_of({c.wave_size})};
    setup.min_dist = {0.f, c.min};
    setup.max_dist = {0.f, c.max};
    // Keeps the starter from spawning a wave by itself, so the one direct spawn call below is the
    // only source of enemies.
    setup.run_starter = false;
    load_level(setup);
    step();

    waves().CheckDistanceAndSpawnEnemyNew(player());
    std::vector<SceneObject*> enemies = wave();
    ASSERT_EQ(enemies.size(), c.spawned);
    std::set<float> at;
    for (SceneObject* e : enemies) at.insert(e->position().x);
    EXPECT_EQ(at.size(), c.spawned) << "two enemies share a point";
    for (float x : at) EXPECT_TRUE(c.admitted.count(x)) << x;
    EXPECT_EQ(waves().WaveSpawned, 1);
}

// For the band 10 … 20 the points 5 and 25 are out, while 10 and 20 count as inside. An outer
// radius of 0 drops the upper limit but keeps the lower one, so 5 is still out and 5000 is in. A
// wave size of 0 is raised to one enemy. The names become part of the test names, so they may hold
// only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Bands, SpawnBandTest,
    ::testing::Values(
        BandCase{"points_exactly_at_both_radii_are_in", 10.f, 20.f, {5, 10, 15, 20, 25}, 3, 3, {10, 15, 20}},
        BandCase{"fewer_points_than_wanted_give_a_smaller_wave",
                 10.f,
                 20.f,
                 {5, 10, 15, 20, 25},
                 5,
                 3,
                 {10, 15, 20}},
        BandCase{"outer_radius_zero_has_no_limit", 10.f, 0.f, {5, 10, 500, 5000}, 3, 3, {10, 500, 5000}},
        BandCase{"wave_of_zero_still_spawns_one", 0.f, 0.f, {3, 6, 9}, 0, 1, {3, 6, 9}},
        BandCase{"wave_of_one_spawns_one", 0.f, 0.f, {3, 6, 9}, 1, 1, {3, 6, 9}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EnemyWaveSystemTest, ASmallerWaveIsClearedByItsOwnDeaths) {
    LevelSetup setup;
    for (float d : {5.f, 10.f, 15.f, 20.f, 25.f}) setup.spawn_points.push_back({d, 0.f, 0.f});
    // Five are wanted, but only 10, 15 and 20 lie in the band. The total has to be the 3 that
    // really came, or the mission would wait for two deaths that cannot happen.
    setup.levels = {LEVELS{}, waves_of({5})};
    setup.min_dist = {0.f, 10.f};
    setup.max_dist = {0.f, 20.f};
    setup.run_starter = false;
    load_level(setup);
    step();
    waves().CheckDistanceAndSpawnEnemyNew(player());
    // Has to follow the spawn, because it counts the enemies present at that time.
    waves().MakeEneiesAllowAttack();
    EXPECT_EQ(waves().TotalEnemiesSpawned, 3);

    kill_wave();
    EXPECT_TRUE(gui().is_game_ended);
    EXPECT_TRUE(gui().game_status);
}

TEST_F(EnemyWaveSystemTest, EmptyBandDrawsTheWaveFromTheWholePoolSoTheMissionCanEnd) {
    LevelSetup setup;
    // None of these points lies in 10 … 20. A wave without enemies would have no last death and so
    // no end of the mission; hence the fallback to all points, still with two different places for
    // two enemies.
    for (float d : {1.f, 2.f, 30.f}) setup.spawn_points.push_back({d, 0.f, 0.f});
    setup.levels = {LEVELS{}, waves_of({2})};
    setup.min_dist = {0.f, 10.f};
    setup.max_dist = {0.f, 20.f};
    setup.run_starter = false;
    load_level(setup);
    step();

    waves().CheckDistanceAndSpawnEnemyNew(player());
    std::vector<SceneObject*> enemies = wave();
    ASSERT_EQ(enemies.size(), 2u);
    EXPECT_NE(enemies[0]->position(), enemies[1]->position());
    EXPECT_EQ(waves().WaveSpawned, 1);

    waves().MakeEneiesAllowAttack();
    kill_wave();
    EXPECT_TRUE(gui().is_game_ended);
}

TEST_F(EnemyWaveSystemTest, AKillBeforeTheHuntBeginsStillLetsTheWaveBeCleared) {
    prefs().set_int(keys::kTutFirstLevel, 1);
    LevelSetup setup = two_clusters({4, 6});
    load_level(setup);
    step();
    starter().start_the_game();
    step_seconds(0.5);
    kill(1);
    // The start counted 4 and the death took one off.
    EXPECT_EQ(waves().TotalEnemiesSpawned, 3);

    // 0.5 + 1.6 = 2.1 s after the start. The hunt counts the enemies anew; with the dead one
    // included the total would be 4, and the three kills below would leave it at 1 with no next
    // wave.
    step_seconds(1.6);  // the hunt begins 2 s after the start
    ASSERT_TRUE(enemy_ai_of(*living_soldiers().front())->hunt);
    EXPECT_EQ(waves().TotalEnemiesSpawned, 3) << "the dead enemy is not counted again";

    kill(3);
    EXPECT_EQ(wave().size(), 6u) << "the cleared wave calls the next one";
    EXPECT_EQ(waves().TotalEnemiesSpawned, 6);
}

TEST_F(EnemyWaveSystemTest, AMissionPastTheEndOfTheTablesPlaysTheLastEntry) {
    LevelSetup setup;
    for (float d : {10.f, 20.f, 55.f, 58.f, 100.f}) setup.spawn_points.push_back({d, 0.f, 0.f});
    setup.levels = {LEVELS{}, waves_of({4}), waves_of({2, 3})};
    setup.min_dist = {0.f, 0.f, 50.f};
    setup.max_dist = {0.f, 0.f, 60.f};
    setup.run_starter = false;
    // Each table ends at index 2, so mission 7 plays entry 2: the band 50 … 60 with the points 55
    // and 58, and waves of 2 and 3.
    GameManager::level_no = 7;
    load_level(setup);
    step();

    waves().CheckDistanceAndSpawnEnemyNew(player());
    std::set<float> at;
    for (SceneObject* e : wave()) at.insert(e->position().x);
    // A std::set is sorted, so the places can be listed in rising order whatever the spawn order
    // was.
    EXPECT_THAT(at, ElementsAre(55.f, 58.f));
    waves().MakeEneiesAllowAttack();

    kill_wave();
    EXPECT_FALSE(gui().is_game_ended) << "the last entry has a second wave";
    EXPECT_EQ(wave().size(), 2u) << "three wanted, two points in the band";
    kill_wave();
    EXPECT_TRUE(gui().is_game_ended);
}

struct TutorialWaveCase {
    const char* name;
    std::vector<int> waves;
    bool won;
    // 0 means that no further wave is expected and the check of its places is left out.
    size_t next_wave;

    friend void PrintTo(const TutorialWaveCase& c, std::ostream* os) { *os << c.name; }
};

class TutorialEnemyTest : public EnemyWaveSystemTest,
                          public ::testing::WithParamInterface<TutorialWaveCase> {};

TEST_P(TutorialEnemyTest, TheTutorialEnemyStandsInForTheFirstWave) {
    const TutorialWaveCase& c = GetParam();
    LevelSetup setup = two_clusters(c.waves);
    // 5 units beside the point at x = 0, so all ten points of the first cluster, 5 … 85 units
    // away, are open to the wave that follows.
    setup.first_level_player = {5.f, 0.f, 0.f};
    load_level(setup);
    step();
    ASSERT_EQ(living_soldiers().size(), 1u);
    // The single tutorial enemy counts as wave one. Its death therefore ends a mission of {7} and,
    // with {7, 3}, brings the wave of 3, never the 7.
    EXPECT_EQ(waves().WaveSpawned, 1);
    starter().start_the_game();

    kill(1);
    EXPECT_EQ(GameManager::soldier_killed, 1);
    EXPECT_EQ(gui().is_game_ended, c.won);
    if (c.next_wave > 0) expect_wave_around(player().position(), c.next_wave, 1.f, 200.f);
}

INSTANTIATE_TEST_SUITE_P(Missions, TutorialEnemyTest,
                         ::testing::Values(TutorialWaveCase{"one_wave_mission_is_won", {7}, true, 0},
                                           TutorialWaveCase{
                                               "two_wave_mission_spawns_wave_1", {7, 3}, false, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EnemyWaveSystemTest, WalksOverTheWaveSkipEnemiesThatNoLongerExist) {
    LevelSetup setup;
    setup.spawn_points = row_of_points(10.f);
    setup.levels = {LEVELS{}, waves_of({3})};
    setup.run_starter = false;
    load_level(setup);
    step();
    waves().CheckDistanceAndSpawnEnemyNew(player());
    std::vector<SceneObject*> enemies = wave();
    ASSERT_EQ(enemies.size(), 3u);
    // Removed without dying, so no death is reported and the list of spawned enemies keeps an
    // entry with nothing behind it. Each walk below has to pass over it.
    enemies[0]->destroy();
    step();
    std::vector<SceneObject*> left = wave();
    ASSERT_EQ(left.size(), 2u);

    waves().StartAllEnemies();
    for (SceneObject* e : left) EXPECT_TRUE(enemy_ai_of(*e)->attack_allowed);
    waves().StopAllEnemies();
    for (SceneObject* e : left) EXPECT_FALSE(enemy_ai_of(*e)->attack_allowed);
    waves().MakeAllEnemies(false);
    for (SceneObject* e : left) EXPECT_FALSE(e->active_self());
    EXPECT_EQ(waves().EnemySpawned.size(), 3u) << "gone enemies stay listed until the next wave";
    waves().MakeEneiesAllowAttack();
    // The two left are counted although they were just switched inactive; the destroyed one is
    // not.
    EXPECT_EQ(waves().TotalEnemiesSpawned, 2);
}

// The pause and the lost mission both stop the attacks; only the lost mission switches the AI off.
struct StopCase {
    const char* name;
    // The two methods differ only in the last letters of their names, so take care which one a
    // case points to.
    void (EnemyWaveSystem::*stop)();
    bool ai_keeps_running;
};

class StopEnemiesTest : public EnemyWaveSystemTest, public ::testing::WithParamInterface<StopCase> {};

TEST_P(StopEnemiesTest, StopsEveryAttackAndSwitchesTheAiOffOnlyForALostMission) {
    const StopCase& c = GetParam();
    LevelSetup setup;
    setup.spawn_points = row_of_points(10.f);
    setup.levels = {LEVELS{}, waves_of({3})};
    setup.run_starter = false;
    load_level(setup);
    step();
    waves().CheckDistanceAndSpawnEnemyNew(player());
    // Grants the permission first, so that finding it gone after the stop proves something.
    waves().MakeEneiesAllowAttack();
    ASSERT_EQ(wave().size(), 3u);

    (waves().*c.stop)();
    for (SceneObject* e : wave()) {
        EXPECT_FALSE(enemy_ai_of(*e)->attack_allowed);
        EXPECT_EQ(enemy_ai_of(*e)->enabled(), c.ai_keeps_running);
    }
}

INSTANTIATE_TEST_SUITE_P(Stops, StopEnemiesTest,
                         ::testing::Values(StopCase{"pause", &EnemyWaveSystem::StopAllEnemies, true},
                                           StopCase{"lost_mission", &EnemyWaveSystem::StopAllEnemeis, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EnemyWaveSystemTest, SingleWaveVariantSpawnsTheLevelCountWithoutPermissionAndWinsOnTheLastDeath) {
    LevelSetup setup;
    setup.spawn_points = row_of_points(10.f);
    // This variant takes its size from the per-level enemy count and not from the wave table, and
    // it leaves WaveSpawned at 0.
    setup.enemies_in_level = {0, 3};
    setup.run_starter = false;
    load_level(setup);
    step();

    waves().CheckDistanceAndSpawnEnemy(player());
    ASSERT_EQ(wave().size(), 3u);
    EXPECT_EQ(waves().WaveSpawned, 0);
    for (SceneObject* e : wave()) EXPECT_FALSE(enemy_ai_of(*e)->attack_allowed);

    // Set by hand, as no permission was given and so nothing was counted. From 2, the first
    // reported death leaves 1 and the second reaches 0 and wins.
    waves().TotalEnemiesSpawned = 2;
    waves().EnemyDied();
    EXPECT_FALSE(gui().is_game_ended);
    waves().EnemyDied();
    EXPECT_TRUE(gui().is_game_ended);
    EXPECT_EQ(camera_messages().count("play_mission_accomplish_sound"), 0);
    // No soldier was killed here; EnemyDied itself raises the kill counter.
    EXPECT_EQ(GameManager::soldier_killed, 2);
}

}  // namespace
}  // namespace holdout::test
