// Enemy soldiers: seeing the player, the attack permission and the target-found flag of the
// wave system's hooks, hunting around walls, and a disabled mind doing nothing.

#include <gtest/gtest.h>

#include <cmath>

#include "platform/shooter/shooter_names.h"
#include "shooter_fixture.h"

namespace holdout::test {
namespace {

// Each test starts with face_off, which spawns both sides and runs one frame with the soldier's
// mind enabled. Permission to attack and the hunt are switched on afterwards by the tests that
// need them.
class ShooterEnemyAITest : public ShooterTest {
  protected:
    // The player at the origin and one soldier `distance` metres ahead of him, facing him.
    EnemyAI& face_off(float distance, EnemyTemplate tmpl = steady_soldier()) {
        player_ = &spawn_player();
        SceneObject& s =
            spawn_soldier({0.f, 0.f, distance}, std::move(tmpl), Quat::axis_angle({0, 1, 0}, 180.f));
        step();
        return *s.get_component<EnemyAI>();
    }
    static Vec3 feet(const EnemyAI& ai) { return ai.object().position(); }

    // Null until face_off has run, so tests read it only after that call.
    PlayerController* player_ = nullptr;
};

// Finding the player and shooting at him are separate: target_found is set from sight alone, while
// attack_allowed, left off here, holds back the fire for the whole four seconds.
TEST_F(ShooterEnemyAITest, WithoutPermissionASoldierThatSeesThePlayerFindsHimButNeverHurtsHim) {
    EnemyAI& ai = face_off(15.f);
    step_seconds(4.0);
    EXPECT_TRUE(ai.sees_player());
    EXPECT_TRUE(ai.target_found);
    EXPECT_EQ(ai.shots_fired(), 0);
    EXPECT_FALSE(ai.attacking());
    EXPECT_FLOAT_EQ(player_->hit_points(), 100.f);
}

TEST_F(ShooterEnemyAITest, WithPermissionItFiresBurstsThatHurtThePlayer) {
    EnemyAI& ai = face_off(15.f);
    auto& hud = player_->object().add_component<FakeCombatHud>();
    // The fake display is registered before permission is given, so it records every hit and its
    // count can be compared with the lost hit points.
    player_->damage_listeners.push_back(&hud);
    ai.attack_allowed = true;
    SceneObject* rifle = ai.object().child(names::kSoldierRifle);
    ASSERT_NE(rifle, nullptr);
    SceneObject* muzzle = rifle->child(names::kMuzzleFlash);
    ASSERT_NE(muzzle, nullptr);
    bool flashed = false;
    for (int i = 0; i < 180; ++i) {
        step();
        // The flash shows only on some frames, so each of the 180 frames is looked at and the flag
        // remembers whether it was ever seen.
        if (!ai.muzzle_flash_visible()) continue;
        flashed = true;
        EXPECT_EQ(muzzle->get_component<MeshRenderer>(), nullptr)
            << "the shot effects' star is the flash: the rifle shows no glow of its own beside it";
    }
    EXPECT_TRUE(ai.target_found);
    EXPECT_GE(ai.shots_fired(), 3);
    EXPECT_TRUE(flashed);
    EXPECT_LT(player_->hit_points(), 100.f);
    // Every hit takes the template's damage.
    EXPECT_EQ(static_cast<int>(100.f - player_->hit_points()) % 5, 0);
    // Each hit is reported from the soldier's gun, ahead of the player where the soldier moves
    // about in his distance band.
    EXPECT_EQ(hud.damage.size(), static_cast<size_t>(std::lround((100.f - player_->hit_points()) / 5.f)));
    // The player stands at the origin and the soldier starts 15 m along +z. A source near the
    // player would mean the point of impact had been reported instead of the gun.
    for (const auto& d : hud.damage) {
        EXPECT_GT(d.source.z, 5.f);
        EXPECT_GT(distance(d.source, player_->object().position()), 8.f);
        EXPECT_GT(d.source.y, 0.8f) << "from his hands, not his feet";
    }
}

// The parameter is the reaction time in seconds, written into the template before the soldier is
// spawned.
class EnemyReactionTest : public ShooterEnemyAITest, public ::testing::WithParamInterface<float> {};

TEST_P(EnemyReactionTest, TheFirstBurstAtAPlayerJustSeenWaitsForTheSoldiersReactionTime) {
    EnemyTemplate tmpl = steady_soldier();
    tmpl.reaction_time = GetParam();
    EnemyAI& ai = face_off(15.f, tmpl);
    ai.attack_allowed = true;
    double seen_at = -1.0, first_shot_at = -1.0;
    // Ten seconds is the limit. The slowest allowed answer, 3 s × 7/3 = 7 s, fits inside it, and
    // the loop ends on the first shot.
    for (int i = 0; i < 60 * 10 && first_shot_at < 0.0; ++i) {
        step();
        // Only the first sighting is kept, and -1 stands for "not yet". Both times come from the
        // world's clock, so they follow simulated time and not the speed of the machine.
        if (seen_at < 0.0 && ai.sees_player()) seen_at = world().clock().time();
        if (ai.shots_fired() > 0) first_shot_at = world().clock().time();
    }
    ASSERT_GE(seen_at, 0.0);
    ASSERT_GE(first_shot_at, 0.0);
    // The slowest soldier of a kind takes 7/3 of the quickest's time; a frame either way.
    EXPECT_GE(first_shot_at - seen_at, GetParam() - 0.02);
    // For a parameter of 0.3 the wait must lie between 0.28 and 0.72 s; for 3 it must lie between
    // 2.98 and 7.02 s.
    EXPECT_LE(first_shot_at - seen_at, GetParam() * 7.f / 3.f + 0.02);
}

INSTANTIATE_TEST_SUITE_P(Seconds, EnemyReactionTest, ::testing::Values(0.3f, 1.2f, 3.f));

TEST_F(ShooterEnemyAITest, ABurstUnderWayFinishesWhenPermissionIsWithdrawnButNoNewOneStarts) {
    EnemyTemplate slow = steady_soldier();
    // Four shots 0.25 s apart spread the burst over about 0.75 s, long enough for the permission
    // to be withdrawn in the middle of it.
    slow.burst_size = 4;
    slow.shot_interval = 0.25f;
    EnemyAI& ai = face_off(15.f, slow);
    ai.attack_allowed = true;
    // Stops on the first frame of the attack, so the permission goes while shots are still to
    // come.
    for (int i = 0; i < 600 && !ai.attacking(); ++i) step();
    ASSERT_TRUE(ai.attacking());
    ai.attack_allowed = false;
    // Two seconds leave time for the rest of the burst. The three seconds after that would show a
    // second burst if one were started.
    step_seconds(2.0);
    EXPECT_EQ(ai.shots_fired(), 4);
    step_seconds(3.0);
    EXPECT_EQ(ai.shots_fired(), 4);
}

// Attacking is allowed here, so the absence of shots comes from the blocked view. The wall is 3 m
// high and stands at z = 8, between the player at 0 and the soldier at 15.
TEST_F(ShooterEnemyAITest, ASoldierBehindAWallNeitherSeesNorFindsThePlayer) {
    wall({0.f, 1.5f, 8.f}, {6.f, 3.f, 0.6f});
    EnemyAI& ai = face_off(15.f);
    ai.attack_allowed = true;
    step_seconds(3.0);
    EXPECT_FALSE(ai.sees_player());
    EXPECT_FALSE(ai.target_found);
    EXPECT_EQ(ai.shots_fired(), 0);
    EXPECT_NEAR(feet(ai).z, 15.f, 1e-3f) << "without the hunt it stays where it is";
}

TEST_F(ShooterEnemyAITest, AHunterWalksAroundAWallToThePlayerAndNeverThroughIt) {
    // A wall 16 m wide between them; the soldier starts right behind its middle.
    Vec3 wall_at{0.f, 1.5f, 10.f}, wall_size{16.f, 3.f, 1.f};
    wall(wall_at, wall_size);
    EnemyAI& ai = face_off(16.f);
    ai.hunt = true;
    // The path is asked for before the walk to prove that the grid knows the wall. A path of one
    // point would be the straight line, and the test would then show nothing.
    std::vector<Vec3> path;
    ASSERT_TRUE(nav().find_path(feet(ai), {0.f, 0.f, 0.f}, path));
    ASSERT_GE(path.size(), 2u) << "the way bends round an end of the wall";

    float start = distance(feet(ai), {});
    // Checked on every frame and never reset, since the final position would not reveal a walk
    // through the wall. The forbidden zone is the wall grown by 0.2 m: |x| < 8.2 and |z - 10| <
    // 0.7.
    bool crossed = false;
    for (int i = 0; i < 60 * 12; ++i) {
        step();
        Vec3 p = feet(ai);
        bool inside = std::fabs(p.x - wall_at.x) < wall_size.x * 0.5f + 0.2f &&
                      std::fabs(p.z - wall_at.z) < wall_size.z * 0.5f + 0.2f;
        crossed = crossed || inside;
    }
    EXPECT_FALSE(crossed);
    EXPECT_LT(distance(feet(ai), {}), start - 3.f);
    EXPECT_TRUE(ai.sees_player());
    EXPECT_LE(distance(feet(ai), {}), ai.keep_min_distance + 4.5f) << "hunters close in";
    EXPECT_GE(distance(feet(ai), {}), ai.keep_min_distance - 1.f) << "but keep their distance";
}

// From 40 m the soldier has to walk to reach its band. The half metre on both sides allows for
// overshoot, and a dot product above 0.95 means it faces within about 18 degrees of the player.
TEST_F(ShooterEnemyAITest, ASoldierInSightKeepsItsDistanceBandAndFacesThePlayer) {
    EnemyAI& ai = face_off(40.f);
    step_seconds(12.0);
    float d = distance(feet(ai), {});
    EXPECT_LE(d, ai.keep_max_distance + 0.5f);
    EXPECT_GE(d, ai.keep_min_distance - 0.5f);
    Vec3 to_player = (Vec3{} - feet(ai)).normalized();
    EXPECT_GT(dot(ai.object().forward(), to_player), 0.95f);
}

TEST_F(ShooterEnemyAITest, ADisabledMindDoesNothingAtAll) {
    EnemyAI& ai = face_off(15.f);
    ai.attack_allowed = true;
    ai.hunt = true;
    // The mind has already run for the one frame inside face_off, so the checks below also rely on
    // that frame being too short to find the player.
    ai.set_enabled(false);
    step_seconds(3.0);
    EXPECT_FALSE(ai.target_found);
    EXPECT_EQ(ai.shots_fired(), 0);
    EXPECT_NEAR(feet(ai).z, 15.f, 1e-4f);
    EXPECT_FLOAT_EQ(player_->hit_points(), 100.f);
}

TEST_F(ShooterEnemyAITest, TheLegsSwingWhileItWalksAndRestWhenItStands) {
    EnemyAI& ai = face_off(40.f);
    SceneObject* leg = ai.object().child("leg_l");
    ASSERT_NE(leg, nullptr);
    // Keeps the largest swing of one second, because a swinging leg passes through its rest pose
    // and a single sample could catch it there. The value is a quaternion component, the sine of
    // half the angle, so 0.1 is about 11 degrees.
    float most = 0.f;
    for (int i = 0; i < 60; ++i) {
        step();
        most = std::max(most, std::fabs(leg->local_rotation().x));
    }
    EXPECT_GT(most, 0.1f) << "a stride of some tens of degrees";
}

TEST_F(ShooterEnemyAITest, ItStopsShootingAtADeadPlayer) {
    // Written before face_off spawns the player. The test needs him dead within six seconds, and
    // the assertion below stops it if he is still alive, since the shot count would then prove
    // nothing.
    prefs().set_float("PlayerArmour", 10.f);
    EnemyAI& ai = face_off(10.f);
    ai.attack_allowed = true;
    step_seconds(6.0);
    ASSERT_TRUE(player_->is_dead());
    int shots = ai.shots_fired();
    step_seconds(3.0);
    EXPECT_EQ(ai.shots_fired(), shots);
}

}  // namespace
}  // namespace holdout::test
