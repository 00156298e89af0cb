// The air strike: the jet flies towards the soldiers, its bombs follow the living ones down
// (those in the player's half of the compound first), no blast goes off within the safe radius
// of the player, the blasts hurt enemies within their radius and never the player, and the jet
// goes away.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "platform/engine/mesh.h"
#include "platform/shooter/air_strike_jet.h"
#include "shooter_fixture.h"

namespace holdout::test {
namespace {

class ShooterAirStrikeTest : public ShooterTest {
  protected:
    // The jet as the game places it: 10 m behind the player, 2 m below, facing him.
    AirStrikeJet& call_strike(const PlayerController& player, int bombs = 0) {
        Vec3 ahead = player.object().forward();
        SceneObject& jet = world().instantiate(
            air_strike_jet_template(), player.object().position() - ahead * 10.f - Vec3{0.f, 2.f, 0.f},
            Quat::look_rotation(ahead));
        auto& strike = *jet.get_component<AirStrikeJet>();
        if (bombs > 0) strike.min_bombs = strike.max_bombs = bombs;
        return strike;
    }
    EnemyDamage& idle_soldier(Vec3 at) {
        SceneObject& s = spawn_soldier(at);
        s.get_component<EnemyAI>()->set_enabled(false);
        return *s.get_component<EnemyDamage>();
    }
    static float flat_distance(Vec3 a, Vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); }
};

TEST_F(ShooterAirStrikeTest, BombsFallOnTheSoldiersAndNeverWithinTheSafeRadiusOfThePlayer) {
    FakeWaveSystem& waves = wave_system();
    PlayerController& player = spawn_player();
    // Two out in the open to one side, one too close to bomb, one far beyond the others.
    EnemyDamage& left = idle_soldier({-25.f, 0.f, 10.f});
    EnemyDamage& left_back = idle_soldier({-32.f, 0.f, 20.f});
    EnemyDamage& close = idle_soldier({4.f, 0.f, 0.f});
    EnemyDamage& far = idle_soldier({0.f, 0.f, -45.f});
    AirStrikeJet& strike = call_strike(player, 4);
    ObjectRef jet(&strike.object());
    step_seconds(3.0);

    EXPECT_EQ(strike.explosions(), 4);
    for (Vec3 blast : strike.blast_points()) {
        SCOPED_TRACE(testing::Message() << blast.x << ", " << blast.z);
        EXPECT_GE(flat_distance(blast, player.object().position()), strike.safe_radius);
    }
    EXPECT_TRUE(left.is_dead());
    EXPECT_TRUE(left_back.is_dead());
    EXPECT_TRUE(far.is_dead());
    EXPECT_FALSE(close.is_dead()) << "a blast that reached him would have reached the player";
    EXPECT_EQ(waves.deaths, 3);
    EXPECT_FLOAT_EQ(player.hit_points(), 100.f);
    EXPECT_GT(strike.object().position().y, 20.f) << "it climbed away";

    step_seconds(6.0);
    EXPECT_FALSE(jet.exists());
}

TEST_F(ShooterAirStrikeTest, SoldiersInThePlayersHalfOfTheCompoundAreBombedFirst) {
    // The player stands in the west half; the east soldier is nearer to him than the west one.
    struct Case {
        int bombs;
        bool east_dead, west_dead;
    };
    const Case cases[] = {{1, false, true}, {2, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bombs);
        make_world();
        wave_system();
        PlayerController& player = spawn_player({-40.f, 0.f, 0.f});
        EnemyDamage& east = idle_soldier({5.f, 0.f, 0.f});    // 45 m away, across the middle
        EnemyDamage& west = idle_soldier({-5.f, 0.f, 40.f});  // 53 m away, on the player's side
        call_strike(player, c.bombs);
        step_seconds(3.0);
        EXPECT_EQ(east.is_dead(), c.east_dead);
        EXPECT_EQ(west.is_dead(), c.west_dead);
    }
}

TEST_F(ShooterAirStrikeTest, TheJetHeadsForTheSoldiersAndBombsFollowAWalkingOneDown) {
    wave_system();
    PlayerController& player = spawn_player();
    SceneObject& walker = spawn_soldier({30.f, 0.f, 0.f});
    walker.get_component<EnemyAI>()->set_enabled(false);
    AirStrikeJet& strike = call_strike(player, 1);  // placed at (0, -2, -10) facing +z
    step();
    Vec3 towards = Vec3{30.f, 0.f, 10.f}.normalized();
    EXPECT_NEAR(strike.heading().x, towards.x, 1e-4f);
    EXPECT_NEAR(strike.heading().z, towards.z, 1e-4f);
    // Running at 9 m/s across the line of flight: 12 m during the fall, beyond a blast's reach.
    for (int frame = 0; frame < 2 * 60; ++frame) {
        walker.set_position(walker.position() + Vec3{0.f, 0.f, 0.15f});
        step();
    }
    step_seconds(0.5);
    ASSERT_EQ(strike.explosions(), 1);
    EXPECT_TRUE(walker.get_component<EnemyDamage>()->is_dead());
}

TEST_F(ShooterAirStrikeTest, WithNoSoldierLeftTheBombsFallAheadClearOfThePlayer) {
    PlayerController& player = spawn_player();
    AirStrikeJet& strike = call_strike(player, 3);
    step_seconds(3.0);
    ASSERT_EQ(strike.explosions(), 3);
    for (Vec3 blast : strike.blast_points()) {
        EXPECT_GE(flat_distance(blast, player.object().position()), strike.safe_radius);
        EXPECT_GT(blast.z, 0.f) << "ahead of the player, where the jet flies";
    }
    EXPECT_FLOAT_EQ(player.hit_points(), 100.f);
}

TEST_F(ShooterAirStrikeTest, ABlastHurtsMostAtItsCentreAndNothingBeyondItsRadius) {
    PlayerController& player = spawn_player({0.f, 0.f, -50.f});
    AirStrikeJet& strike = call_strike(player);
    struct Case {
        float x, expected_damage;
    };
    // 300 at the centre falling to 30 % at 8 m, measured to the body a metre above the feet.
    const Case cases[] = {{1.f, 300.f * (1.f - 0.7f * std::sqrt(2.f) / 8.f)},
                          {7.f, 300.f * (1.f - 0.7f * std::sqrt(50.f) / 8.f)},
                          {9.f, 0.f}};
    std::vector<EnemyDamage*> soldiers;
    for (const Case& c : cases) {
        EnemyDamage& d = idle_soldier({c.x, 0.f, 0.f});
        d.hit_points = 1000.f;
        soldiers.push_back(&d);
    }
    step();
    strike.detonate({0.f, 0.f, 0.f});
    for (size_t i = 0; i < soldiers.size(); ++i) {
        SCOPED_TRACE(cases[i].x);
        EXPECT_NEAR(1000.f - soldiers[i]->hit_points, cases[i].expected_damage, 0.01f);
    }
    EXPECT_FLOAT_EQ(player.hit_points(), 100.f);
}

TEST_F(ShooterAirStrikeTest, TheJetAndTheSoldierStayWithinTheirTriangleBudgets) {
    auto triangles = [](SceneObject& root) {
        size_t n = 0;
        std::function<void(SceneObject&)> count = [&](SceneObject& o) {
            if (auto* r = o.get_component<MeshRenderer>(); r && r->mesh) n += r->mesh->triangle_count();
            for (auto& child : o.children()) count(*child);
        };
        count(root);
        return n;
    };
    EXPECT_LT(triangles(build_air_strike_jet(scene())), 200u);
    EXPECT_LT(triangles(build_soldier(scene(), steady_soldier())), 300u);
}

}  // namespace
}  // namespace holdout::test
