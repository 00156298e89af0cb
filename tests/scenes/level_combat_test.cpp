// Combat in the real level scene, headless: the air strike, recoil, the zoom dial and the keys.

#include "game_fixture.h"
#include <cmath>

#include "level/enemy_wave_system.h"
#include "level/game_manager.h"
#include "platform/shooter/air_strike_jet.h"
#include "platform/shooter/enemy_ai.h"
#include "platform/shooter/enemy_damage.h"
#include "platform/shooter/player_controller.h"

namespace holdout::test {
namespace {

class LevelCombatTest : public GameTest {
protected:
    void open_level(int mission) {
        std::string error;
        auto config =
            load_game_config(std::filesystem::path(HOLDOUT_TEST_DATA) / "game.json", std::nullopt, &error);
        ASSERT_TRUE(config) << error;
        make_world(*config);
        prefs().set_int("TutFirstLevel", 1);
        prefs().set_int("TutSecondLevel", 1);
        GameManager::level_no = mission;
        load(kLevelScene);
        step();
        tap("start_panel/window/start");
    }
    SceneObject& player() { return *world().find_with_tag("Player"); }
    PlayerController& controller() { return *player().get_component<PlayerController>(); }
    std::vector<SceneObject*> living_soldiers() {
        std::vector<SceneObject*> out;
        for (const ObjectRef& o : world().find_all_with_tag("Flesh"))
            if (auto* d = o->get_component<EnemyDamage>(); d && !d->is_dead()) out.push_back(o.get());
        return out;
    }
};

TEST_F(LevelCombatTest, AnAirStrikeKillsSoldiersAndNeverHurtsOrBlindsThePlayer) {
    open_level(16);
    auto& waves = *find("wavesystem")->get_component<EnemyWaveSystem>();
    int left_in_wave = waves.TotalEnemiesSpawned;
    ASSERT_GT(left_in_wave, 6) << "more soldiers than bombs: the wave outlasts the strike";
    std::vector<SceneObject*> soldiers = living_soldiers();
    // They stand still and hold their fire: whatever the player loses, a blast took.
    for (SceneObject* s : soldiers) s->get_component<EnemyAI>()->set_enabled(false);
    int strikes = prefs().get_int("air_strike_count");
    ASSERT_GT(strikes, 0);

    tap("hud_items/ingame_penel/air_strike");
    SceneObject* jet = find("air_strike_jet");
    ASSERT_NE(jet, nullptr);
    Ref<AirStrikeJet> strike(jet->get_component<AirStrikeJet>());
    std::vector<Vec3> blasts;
    for (int frame = 0; frame < 8 * 60 && strike; ++frame) {
        blasts = strike->blast_points();
        step();
    }

    EXPECT_EQ(prefs().get_int("air_strike_count"), strikes - 1);
    ASSERT_FALSE(blasts.empty());
    Vec3 eye = find("Player/eye")->position();
    for (Vec3 blast : blasts) {
        SCOPED_TRACE(testing::Message() << "blast at " << blast.x << ", " << blast.z);
        EXPECT_GE(std::hypot(blast.x - player().position().x, blast.z - player().position().z), 15.f);
        EXPECT_GT(distance(blast, eye), 15.f);
    }
    int killed = static_cast<int>(soldiers.size() - living_soldiers().size());
    EXPECT_GE(killed, 3) << "four to six bombs on soldiers standing apart";
    EXPECT_EQ(GameManager::soldier_killed, killed);
    EXPECT_EQ(waves.TotalEnemiesSpawned, left_in_wave - killed);
    EXPECT_FLOAT_EQ(controller().hit_points(), controller().starting_hit_points());
    EXPECT_EQ(text("hud/kills/count"), std::to_string(killed));
}

TEST_F(LevelCombatTest, AfterABurstOfFireTheViewPitchIsBackWithinHalfASecond) {
    open_level(3);
    auto view_pitch = [&] { return std::asin(find("Player/eye")->forward().y) / kDegToRad; };
    float before = view_pitch();
    Vec2 fire = canvas_to_screen(world(), ui_rect(*find("hud/fire"))->center());
    world().input().touch_down(3, fire);
    float highest = before;
    for (int frame = 0; frame < 60; ++frame) {
        step();
        highest = std::max(highest, view_pitch());
    }
    world().input().touch_up(3, fire);
    step();
    EXPECT_GT(highest, before + 0.5f) << "each shot kicks the view up";
    step_seconds(0.5);
    EXPECT_NEAR(view_pitch(), before, 0.05f);
}

}  // namespace
}  // namespace holdout::test
