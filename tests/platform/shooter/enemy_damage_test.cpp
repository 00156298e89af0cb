// Enemy deaths: the ragdoll, one report to the wave system per enemy that falls apart, none
// for bodies of one part, and the body's removal.

#include <gtest/gtest.h>

#include <functional>

#include "shooter_fixture.h"

namespace holdout::test {
namespace {

// Builds enemies by hand where the number of bodies matters and uses the full soldier elsewhere.
// The wave system has to be created before the enemy, because an enemy reports only to one that
// existed when it was enabled.
class ShooterEnemyDamageTest : public ShooterTest {
  protected:
    // An enemy with `parts` rigid bodies: its own and its children's.
    EnemyDamage& enemy_of_parts(int parts) {
        SceneObject& root = scene().create_object("enemy");
        root.set_position({0.f, 0.f, 5.f});
        root.set_layer(layers::kEnemy);
        auto& damage = root.add_component<EnemyDamage>();
        // With 0 parts no body is added, with 1 only the root has one, and with n there are n - 1
        // children besides. Kinematic bodies stay in place until a death changes them.
        if (parts >= 1) root.add_component<Rigidbody>().is_kinematic = true;
        for (int i = 1; i < parts; ++i) {
            SceneObject& part = scene().create_object("part", &root);
            part.set_local_position({0.f, 1.f, 0.f});
            part.add_component<Rigidbody>().is_kinematic = true;
        }
        return damage;
    }
    // Visits the object itself and then its children, depth first. Objects without a rigid body
    // are passed over, but their children are still searched.
    static void for_each_part(SceneObject& o, const std::function<void(SceneObject&, Rigidbody&)>& visit) {
        if (auto* body = o.get_component<Rigidbody>()) visit(o, *body);
        for (auto& child : o.children()) for_each_part(*child, visit);
    }
};

TEST_F(ShooterEnemyDamageTest, ASoldierFallsApartAndReportsOnceHoweverOftenItIsShotAfterwards) {
    FakeWaveSystem& waves = wave_system();
    SceneObject& soldier = spawn_soldier({0.f, 0.f, 5.f});
    step();
    auto& damage = *soldier.get_component<EnemyDamage>();
    auto& ai = *soldier.get_component<EnemyAI>();

    // The soldier has 100 hit points: the first 60 leave it alive and the second 60 kill it. Only
    // the killing hit is a head shot, so that hit decides killed_by_head_shot.
    damage.apply_damage(60.f, false);
    EXPECT_FALSE(damage.is_dead());
    EXPECT_EQ(waves.deaths, 0);
    damage.apply_damage(60.f, true, {0.f, 0.f, 1.f});
    EXPECT_TRUE(damage.is_dead());
    EXPECT_TRUE(damage.ragdoll_active());
    EXPECT_TRUE(damage.killed_by_head_shot());
    EXPECT_EQ(waves.deaths, 1);
    EXPECT_FALSE(ai.enabled());

    // Hits on a body that is already dead must not report again; the second of simulation gives a
    // delayed report time to show up.
    for (int i = 0; i < 5; ++i) damage.apply_damage(100.f, true);
    step_seconds(1.0);
    EXPECT_EQ(waves.deaths, 1);

    int parts = 0;
    for_each_part(soldier, [&](SceneObject& o, Rigidbody& body) {
        ++parts;
        EXPECT_FALSE(body.is_kinematic) << o.name();
        EXPECT_EQ(o.layer(), layers::kRagdoll) << o.name();
        EXPECT_NE(o.get_component<Collider>(), nullptr) << o.name() << " keeps its collider";
    });
    // The count also proves that the checks inside the visitor ran.
    EXPECT_GE(parts, 8);
}

TEST_F(ShooterEnemyDamageTest, RagdollPartsComeToRestOnTheGround) {
    wave_system();
    SceneObject& soldier = spawn_soldier({0.f, 0.f, 5.f});
    step();
    soldier.get_component<EnemyDamage>()->apply_damage(500.f, false, {0.f, 0.f, 1.f});
    step_seconds(4.0);
    // The ground is at height 0, so the underside of each collider has to end within 5 cm of it,
    // neither floating nor sunk in.
    for_each_part(soldier, [&](SceneObject& o, Rigidbody& body) {
        SCOPED_TRACE(o.name());
        EXPECT_TRUE(body.grounded());
        Vec3 lo, hi;
        o.get_component<Collider>()->bounds(lo, hi);
        EXPECT_NEAR(lo.y, 0.f, 0.05f);
    });
}

TEST_F(ShooterEnemyDamageTest, EnemiesOfOnePartOrNoneDieWithoutReporting) {
    for (int parts : {0, 1}) {
        SCOPED_TRACE(parts);
        // Every case gets a fresh world, and with it a wave system whose death count starts at 0.
        // References into the previous world must not be used after this call.
        make_world();
        FakeWaveSystem& waves = wave_system();
        EnemyDamage& enemy = enemy_of_parts(parts);
        step();
        enemy.apply_damage(200.f, false);
        EXPECT_TRUE(enemy.is_dead());
        EXPECT_FALSE(enemy.ragdoll_active());
        // A second hit on the dead enemy checks that it does not make up for the missing report.
        enemy.apply_damage(200.f, false);
        EXPECT_EQ(waves.deaths, 0);
    }
    make_world();
    FakeWaveSystem& waves = wave_system();
    EnemyDamage& two = enemy_of_parts(2);
    step();
    two.apply_damage(200.f, false);
    EXPECT_EQ(waves.deaths, 1) << "two parts are enough for a ragdoll";
}

TEST_F(ShooterEnemyDamageTest, AnEnemyWithoutAWaveSystemDiesQuietly) {
    SceneObject& soldier = spawn_soldier({0.f, 0.f, 5.f});
    // The enemy does not look again at the time of death. It still falls apart, and the late
    // system hears nothing of it.
    FakeWaveSystem& late = wave_system();  // created after the soldier was enabled
    step();
    soldier.get_component<EnemyDamage>()->apply_damage(500.f, false);
    EXPECT_TRUE(soldier.get_component<EnemyDamage>()->ragdoll_active());
    EXPECT_EQ(late.deaths, 0);
}

TEST_F(ShooterEnemyDamageTest, TheBodyIsRemovedAfterItsDelay) {
    wave_system();
    SceneObject& soldier = spawn_soldier({0.f, 0.f, 5.f});
    // The handle can be asked whether the object still exists; the plain references to the soldier
    // and its damage must not be touched once it has been removed.
    ObjectRef handle(&soldier);
    auto& damage = *soldier.get_component<EnemyDamage>();
    damage.body_removal_delay = 2.f;
    step();
    damage.apply_damage(500.f, false);
    // The two waits add up to 2.1 s and enclose the delay of 2 s: the body is there at 1.9 s and
    // gone at 2.1 s.
    step_seconds(1.9);
    EXPECT_TRUE(handle.exists());
    step_seconds(0.2);
    EXPECT_FALSE(handle.exists());
}

// The mind is switched off so that the head stays 12 m away and in the line of aim. Raising the
// aim by 6 cm at that distance takes about 0.29 degrees.
TEST_F(ShooterEnemyDamageTest, ARifleShotToTheHeadCountsAsAHeadShot) {
    FakeWaveSystem& waves = wave_system();
    PlayerController& player = spawn_player();
    SceneObject& soldier =
        spawn_soldier({0.f, 0.f, 12.f}, steady_soldier(), Quat::axis_angle({0, 1, 0}, 180.f));
    soldier.get_component<EnemyAI>()->set_enabled(false);
    step();
    // The head's centre is 6 cm above the eye: aim a little up.
    player.add_look({0.f, std::atan2(0.06f, 12.f) / kDegToRad});
    Weapon& rifle = *player.current_weapon();
    // The hit is worked out within the request, so the hit points can be read at once without a
    // frame in between.
    ASSERT_TRUE(rifle.fire_request());
    auto& damage = *soldier.get_component<EnemyDamage>();
    EXPECT_FLOAT_EQ(damage.hit_points, 50.f) << "20 × 2.5 from one head shot";
    // The pause lets the rifle become ready again. The second head shot takes the remaining 50 hit
    // points.
    step_seconds(0.2);
    ASSERT_TRUE(rifle.fire_request());
    EXPECT_TRUE(damage.killed_by_head_shot());
    EXPECT_EQ(waves.deaths, 1);
}

}  // namespace
}  // namespace holdout::test
