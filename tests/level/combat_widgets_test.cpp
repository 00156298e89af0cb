// The small display widgets of a level: the health bar, the clip-size pips, the falling
// cartridge and the cartridge spawner.

#include <cmath>
#include <string>
#include <vector>

#include "level/bullet_image.h"
#include "level/bulletspawn.h"
#include "level/clip_size_manager.h"
#include "level/destroy_after.h"
#include "level/health_bar_controller.h"
#include "platform/engine/engine_fixture.h"
#include "progress/game_data.h"

namespace holdout::test {
namespace {

// Checks level widgets by what they do to their scene objects: scaling a bar, showing pips,
// putting a fallen cartridge back up and spawning new ones. Objects are made through a helper that
// has them live at once, so messages and direct calls work before a frame has run. The derived
// fixtures add a row of pips fed from the loadout and a spawner worked by the space key.
class CombatWidgetsTest : public EngineTest {
  protected:
    void SetUp() override { empty_scene(); }

    SceneObject& live(const std::string& name, SceneObject* parent = nullptr) {
        SceneObject& o = active_scene().create_object(name, parent);
        if (!o.is_alive()) o.bring_to_life();
        return o;
    }
};

struct HealthCase {
    int health;
    float scale;     // of the foreground along x
    float position;  // of the foreground along x
};

// Health is clamped to 0..100, and the foreground moves left by half the width it loses: at 40 the
// scale is 0.4 and the position -1.5 * (1 - 0.4) = -0.9. One bar takes all the values in turn, so
// going from 0 to 150 also shows that it grows back.
TEST_F(CombatWidgetsTest, HealthBarShrinksTowardItsLeftEnd) {
    const HealthCase cases[] = {
        {100, 1.f, 0.f}, {0, 0.f, -1.5f}, {150, 1.f, 0.f}, {-20, 0.f, -1.5f}, {40, 0.4f, -0.9f},
    };
    SceneObject& bar = live("bar");
    SceneObject& fg = live("fg", &bar);
    bar.add_component<health_bar_controller>().fg_object = ObjectRef(&fg);
    for (const HealthCase& c : cases) {
        SCOPED_TRACE(c.health);
        bar.send_message("change_health", c.health);
        EXPECT_NEAR(fg.local_scale().x, c.scale, 1e-5f);
        EXPECT_FLOAT_EQ(fg.local_scale().y, 1.f);
        EXPECT_NEAR(fg.local_position().x, c.position, 1e-5f);
        // The left end of a 3-unit foreground stays at -1.5.
        EXPECT_NEAR(fg.local_position().x - 1.5f * fg.local_scale().x, -1.5f, 1e-5f);
    }
}

class ClipPipsTest : public CombatWidgetsTest {
  protected:
    // A row of `count` pips (entry 0 included) showing `level` from the loadout.
    clip_size_manager& row(int count, int level) {
        // Written before the component is added, because the row takes its level from the loadout
        // on its first run.
        game_data::Instance(world()).ist_clip_size = level;
        SceneObject& holder = live("pips");
        clip_size_manager& pips = holder.add_component<clip_size_manager>();
        for (int i = 0; i < count; ++i) pips.bullets.emplace_back(&live("pip_" + std::to_string(i), &holder));
        fired = &live("fired", &holder);
        // Starts hidden, so finding it active later means that the widget has shown it.
        fired->set_active(false);
        pips.fired_bullet_anim = ObjectRef(fired);
        return pips;
    }
    std::vector<bool> shown(const clip_size_manager& pips) const {
        std::vector<bool> out;
        for (const ObjectRef& pip : pips.bullets) out.push_back(pip->active_self());
        return out;
    }
    SceneObject* fired = nullptr;
};

TEST_F(ClipPipsTest, ShowsTheLoadoutLevelAndLeavesEntryZeroAlone) {
    clip_size_manager& pips = row(8, 5);
    // Hidden beforehand although the level would cover it. It stays off here and on in the next
    // test, so entry 0 is neither shown nor hidden by the widget; level 5 lights entries 1 to 5.
    pips.bullets[0]->set_active(false);
    step();
    EXPECT_EQ(shown(pips), (std::vector<bool>{false, true, true, true, true, true, false, false}));
    EXPECT_EQ(pips.last_time_bullets, 5);
    EXPECT_FALSE(fired->active_self());
}

TEST_F(ClipPipsTest, ALowerLevelPlaysTheFiredCartridge) {
    clip_size_manager& pips = row(4, 3);
    step();
    // The same level as before is not a drop, so the fired cartridge stays hidden; going from 3 to
    // 1 is one.
    pips.set_bullet_active(3);
    EXPECT_FALSE(fired->active_self());
    pips.set_bullet_active(1);
    EXPECT_TRUE(fired->active_self());
    EXPECT_EQ(shown(pips), (std::vector<bool>{true, true, false, false}));
    EXPECT_EQ(pips.last_time_bullets, 3) << "the level shown last is kept from the first run";
}

// Counts its own enables: a restart of the activation behaviour.
class EnableCounter final : public Component {
  public:
    // Switching an object off and on within one frame leaves active_self() true before and after,
    // so the restart can only be seen by counting.
    void on_enable() override { ++enables; }
    int enables = 0;
};

TEST_F(CombatWidgetsTest, AFallenCartridgeReappearsAtItsStartingHeightInTheSameFrame) {
    SceneObject& cartridge = live("cartridge");
    cartridge.set_position({30.f, 400.f, 5.f});
    cartridge.add_component<bulletImage>();
    EnableCounter& restarts = cartridge.add_component<EnableCounter>();
    // This frame lets the widget note the starting position before the test moves the object.
    step();
    cartridge.set_position({30.f, -999.f, 5.f});
    step();
    EXPECT_FLOAT_EQ(cartridge.position().y, -999.f);
    EXPECT_EQ(restarts.enables, 1);
    // The limit lies between -999, which is left alone, and this height. The position returns in
    // full, and the second enable shows that the object was also restarted.
    cartridge.set_position({30.f, -1000.5f, 5.f});
    step();
    EXPECT_EQ(cartridge.position(), (Vec3{30.f, 400.f, 5.f}));
    EXPECT_TRUE(cartridge.active_self());
    EXPECT_EQ(restarts.enables, 2);
}

class SpawnerTest : public CombatWidgetsTest {
  protected:
    // A spawner at height 300 whose cartridges remove themselves after `lifetime` seconds.
    void make_spawner(int lifetime) {
        SceneObject& spawner = live("spawner");
        spawner.set_position({0.f, 300.f, 0.f});
        // The list holds functions that build a copy, not objects. The lifetime is captured by
        // value because they run long after make_spawner() has returned.
        spawner.add_component<bulletspawn>().bullets.push_back([lifetime](Scene& scene) -> SceneObject& {
            SceneObject& copy = scene.create_object("cartridge");
            copy.add_component<destroy_after>().destroy_time = lifetime;
            return copy;
        });
    }
    std::vector<SceneObject*> cartridges() {
        std::vector<SceneObject*> out;
        active_scene().for_each_object([&](SceneObject& o) {
            // Objects already marked for destruction may still be listed in the scene, so they are
            // left out of the count.
            if (o.name() == "cartridge" && !o.is_pending_destroy()) out.push_back(&o);
        });
        return out;
    }
    // The key is never released here; a test that wants the spawning to stop must send the release
    // itself.
    void hold_space(int frames) {
        for (int i = 0; i < frames; ++i) {
            world().input().key_event(Key::Space, true);
            step();
        }
    }
};

TEST_F(SpawnerTest, WithoutTheSpaceKeyNothingIsSpawned) {
    make_spawner(2);
    step(120);
    EXPECT_TRUE(cartridges().empty());
}

TEST_F(SpawnerTest, HeldSpaceDropsACartridgePerFrameAlongTheSpawnersHeight) {
    make_spawner(2);
    // Half a second, well inside the two-second lifetime, so no copy has gone yet and the count
    // equals the frames held.
    hold_space(30);
    const auto dropped = cartridges();
    ASSERT_EQ(dropped.size(), 30u);
    for (const SceneObject* c : dropped) {
        const Vec3 p = c->position();
        EXPECT_FLOAT_EQ(p.y, 300.f);
        EXPECT_FLOAT_EQ(p.z, 0.f);
        EXPECT_GE(p.x, -1100.f);
        EXPECT_LT(p.x, 1100.f);
        // The positions are whole numbers, so with the bounds above x runs from -1100 to 1099.
        EXPECT_EQ(p.x, std::floor(p.x));
        EXPECT_EQ(c->rotation(), Quat{});
    }
}

TEST_F(SpawnerTest, CopiesThatRemoveThemselvesKeepTheCountBounded) {
    make_spawner(1);
    hold_space(600);
    // One second of copies at most: never the ten seconds that the key was held.
    EXPECT_LE(cartridges().size(), 61u);
    world().input().key_event(Key::Space, false);
    // 1.5 seconds, longer than the one-second life of the last copy.
    step(90);
    EXPECT_TRUE(cartridges().empty());
}

}  // namespace
}  // namespace holdout::test
