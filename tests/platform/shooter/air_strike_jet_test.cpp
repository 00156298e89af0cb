// The air strike: the jet flies over the player, drops its bombs around him, the blasts hurt
// enemies within their radius and never the player, and the jet goes away.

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
    AirStrikeJet& call_strike(const PlayerController& player, float spread) {
        Vec3 ahead = player.object().forward();
        SceneObject& jet = world().instantiate(
            air_strike_jet_template(), player.object().position() - ahead * 10.f - Vec3{0.f, 2.f, 0.f},
            Quat::look_rotation(ahead));
        auto& strike = *jet.get_component<AirStrikeJet>();
        strike.bomb_spread = spread;
        return strike;
    }
    EnemyDamage& idle_soldier(Vec3 at) {
        SceneObject& s = spawn_soldier(at);
        s.get_component<EnemyAI>()->set_enabled(false);
        return *s.get_component<EnemyDamage>();
    }
};

TEST_F(ShooterAirStrikeTest, BombsAroundThePlayerKillEnemiesNearbyAndSpareThePlayerAndTheFarOnes) {
    FakeWaveSystem& waves = wave_system();
    PlayerController& player = spawn_player();
    EnemyDamage& near = idle_soldier({3.f, 0.f, 0.f});
    EnemyDamage& edge = idle_soldier({0.f, 0.f, 7.f});
    EnemyDamage& far = idle_soldier({30.f, 0.f, 0.f});
    AirStrikeJet& strike = call_strike(player, 0.f);
    ObjectRef jet(&strike.object());
    step_seconds(3.0);

    EXPECT_GE(strike.bombs_planned(), 4);
    EXPECT_LE(strike.bombs_planned(), 6);
    EXPECT_EQ(strike.explosions(), strike.bombs_planned());
    EXPECT_NEAR(distance(strike.target(), player.object().position()), 0.f, 1e-3f);
    EXPECT_TRUE(near.is_dead());
    EXPECT_TRUE(edge.is_dead());
    EXPECT_FALSE(far.is_dead());
    EXPECT_FLOAT_EQ(far.hit_points, 100.f);
    EXPECT_FLOAT_EQ(player.hit_points(), 100.f);
    EXPECT_EQ(waves.deaths, 2);
    EXPECT_GT(strike.object().position().y, 20.f) << "it climbed away";

    step_seconds(6.0);
    EXPECT_FALSE(jet.exists());
}

TEST_F(ShooterAirStrikeTest, ABlastHurtsMostAtItsCentreAndNothingBeyondItsRadius) {
    PlayerController& player = spawn_player({0.f, 0.f, -50.f});
    AirStrikeJet& strike = call_strike(player, 0.f);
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
