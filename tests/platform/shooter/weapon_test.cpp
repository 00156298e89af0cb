// The weapon in the player's hands: fire rate, clip, reserve and reloading; reach of a knife
// and a rifle; damage, head shots and upgrades; the zoom dial; recoil, flash and tracers.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/engine/mesh.h"
#include "platform/shooter/shot_effects.h"
#include "platform/shooter/transient_effect.h"
#include "shooter_fixture.h"

namespace holdout::test {
namespace {

// Fires weapons through fire_request() and checks what that costs, hits and shows. armed() puts a
// player at the origin looking along +z with the weapon in hand, target() places something at eye
// height in his line of fire, and hold_trigger() asks for a shot every frame and counts those
// granted. Tests of hits run a frame between placing a target and firing at it. Each new world
// needs a new call of armed(), because the weapon and player from the one before are gone with it.
constexpr float kTargetHitPoints = 10000.f;

// `player_` is set by armed(), or by a test that spawns several weapons itself, and is valid until
// the next make_world().
class ShooterWeaponTest : public ShooterTest {
  protected:
    // The player at the origin looking along +z with `stats` drawn.
    Weapon& armed(WeaponStats stats) {
        player_ = &spawn_player({}, {std::move(stats)});
        step();
        Weapon* w = player_->current_weapon();
        EXPECT_NE(w, nullptr);
        return *w;
    }
    // A practice target at `z` metres whose part at eye height is a "torso" box or a "head".
    EnemyDamage& target(float z, const std::string& part = "torso") {
        SceneObject& root = scene().create_object("target");
        root.set_position({0.f, 0.f, z});
        root.set_layer(layers::kEnemy);
        SceneObject& piece = scene().create_object(part, &root);
        piece.set_local_position({0.f, PlayerController::kEyeHeight, 0.f});
        piece.set_layer(layers::kEnemy);
        if (part == "head") {
            piece.add_component<SphereCollider>().radius = 0.15f;
        } else {
            piece.add_component<BoxCollider>().size = {0.6f, 0.6f, 0.4f};
        }
        auto& damage = root.add_component<EnemyDamage>();
        damage.hit_points = kTargetHitPoints;
        return damage;
    }
    // Holds for a target still counting down from the value target() gave it; a test that sets hit
    // points of its own cannot use it. The starting value is high enough that the shots measured
    // here do not kill.
    static float damage_taken(const EnemyDamage& t) { return kTargetHitPoints - t.hit_points; }

    // Asks for a shot at every frame for `seconds`; returns the shots fired.
    int hold_trigger(Weapon& w, double seconds) {
        int shots = 0;
        for (int i = 0; i < static_cast<int>(seconds * 60.0 + 0.5); ++i) {
            // The step comes first, so each request falls in a frame of its own. At 0.1 s between
            // shots one in six is granted: 30 requests in half a second give 5 shots.
            step();
            if (w.fire_request()) ++shots;
        }
        return shots;
    }

    PlayerController* player_ = nullptr;
};

// `shots` counts the whole run; the clip, reserve and reloading state are those at its end.
struct AmmoCase {
    const char* what;
    WeaponStats stats;
    double seconds;
    int shots, clip, reserve;
    bool reloading;
};

WeaponStats with_ammo(WeaponStats s, float interval, int clip, int reserve, float reload) {
    s.fire_interval = interval;
    s.clip_size = clip;
    s.reserve_ammo = reserve;
    s.reload_seconds = reload;
    return s;
}

TEST_F(ShooterWeaponTest, FireRateClipReserveAndReloadingLimitTheShots) {
    const WeaponStats rifle = with_ammo(rifle_stats(), 0.1f, 30, 90, 2.f);
    // The 30th shot falls at about 2.9 s, so at 3.5 s the 2 s reload is still running and the
    // reserve untouched. By 5.5 s it has moved 30 rounds over and 6 more shots are gone, leaving
    // 24 and 60. The short reserve gives 5 + 3 = 8 shots, and with nothing left no further reload
    // starts. The knife swings each 0.4 s, 5 times in 2 s.
    const AmmoCase cases[] = {
        {"one second of a 10-a-second rifle", rifle, 1.0, 10, 20, 90, false},
        {"the clip runs dry and reloads by itself", rifle, 3.5, 30, 0, 90, true},
        {"after the reload it fires again", rifle, 5.5, 36, 24, 60, false},
        {"a pistol at four a second", with_ammo(rifle_stats(), 0.25f, 12, 24, 1.5f), 2.0, 8, 4, 24, false},
        {"a short reserve tops up once, then nothing", with_ammo(rifle_stats(), 0.1f, 5, 3, 0.5f), 3.0, 8, 0,
         0, false},
        {"a knife swings without ammunition", knife_stats(), 2.0, 5, 0, 0, false},
    };
    for (const AmmoCase& c : cases) {
        SCOPED_TRACE(c.what);
        make_world();
        Weapon& w = armed(c.stats);
        EXPECT_EQ(hold_trigger(w, c.seconds), c.shots);
        EXPECT_EQ(w.ammo_in_clip(), c.clip);
        EXPECT_EQ(w.reserve_ammo(), c.reserve);
        EXPECT_EQ(w.is_reloading(), c.reloading);
    }
}

TEST_F(ShooterWeaponTest, AManualReloadTopsUpTheClipFromTheReserveAfterItsTime) {
    Weapon& w = armed(with_ammo(rifle_stats(), 0.1f, 30, 90, 2.f));
    w.reload();
    EXPECT_FALSE(w.is_reloading()) << "a full clip needs no reload";
    hold_trigger(w, 0.5);
    ASSERT_EQ(w.ammo_in_clip(), 25);

    w.reload();
    EXPECT_TRUE(w.is_reloading());
    // A weapon being reloaded refuses to fire, although it still has 25 rounds.
    EXPECT_FALSE(w.fire_request());
    // Just short of the 2 s the clip is unchanged: the rounds arrive together at the end and not
    // one by one.
    step_seconds(1.9);
    EXPECT_TRUE(w.is_reloading());
    EXPECT_EQ(w.ammo_in_clip(), 25);
    step_seconds(0.2);
    EXPECT_FALSE(w.is_reloading());
    EXPECT_EQ(w.ammo_in_clip(), 30);
    // The reserve pays for the 5 missing rounds alone: 90 - 5 = 85.
    EXPECT_EQ(w.reserve_ammo(), 85);
}

TEST_F(ShooterWeaponTest, PuttingTheWeaponAwayAbandonsItsReload) {
    player_ = &spawn_player({}, {with_ammo(rifle_stats(), 0.1f, 30, 90, 2.f), knife_stats()});
    step();
    auto* manager = player_->object().get_component<WeaponManager>();
    Weapon& rifle = *manager->current();
    hold_trigger(rifle, 0.5);
    rifle.reload();
    manager->next();
    // Longer than the whole reload, so one that went on while the weapon was away would have
    // finished by now.
    step_seconds(3.0);
    manager->previous();
    step();
    EXPECT_FALSE(rifle.is_reloading());
    // The 5 missing rounds were not added, and drawing the weapon again does not resume the
    // reload.
    EXPECT_EQ(rifle.ammo_in_clip(), 25);
}

struct ReachCase {
    const char* what;
    bool knife;
    float distance;
    bool hits;
};

TEST_F(ShooterWeaponTest, AKnifeReachesOnlyArmsLengthWhileARifleReachesFar) {
    const ReachCase table[] = {
        {"knife at 2 m", true, 2.f, true},
        {"knife at 3 m", true, 3.f, false},
        {"rifle at 3 m", false, 3.f, true},
        {"rifle at 120 m", false, 120.f, true},
        {"rifle beyond its range", false, 160.f, false},
    };
    for (const ReachCase& c : table) {
        SCOPED_TRACE(c.what);
        make_world();
        WeaponStats stats = c.knife ? knife_stats() : rifle_stats();
        if (c.knife) stats.range = 50.f;  // a knife's reach stays at arm's length whatever the data says
        Weapon& w = armed(stats);
        EnemyDamage& t = target(c.distance + 0.2f);  // the box's near face at `distance`
        step();
        // The shot is granted even where it reaches nothing; what the cases differ in is whether
        // the target is hurt.
        ASSERT_TRUE(w.fire_request());
        EXPECT_EQ(damage_taken(t) > 0.f, c.hits);
    }
}

// `part` is the name target() gives the piece in the line of fire, "torso" or "head".
struct DamageCase {
    const char* what;
    int damage_level;
    const char* part;
    float expected;
};

TEST_F(ShooterWeaponTest, DamageGrowsWithTheUpgradeAndHeadShotsMultiplyIt) {
    // Each level above the first adds a fifth of the base damage: 20, 24, 28. A head shot
    // multiplies the upgraded figure by 2.5, so 28 becomes 70.
    const DamageCase cases[] = {
        {"body, level 1", 1, "torso", 20.f},
        {"body, level 2", 2, "torso", 24.f},
        {"body, level 3", 3, "torso", 28.f},
        {"levels above 3 count as 3", 7, "torso", 28.f},
        {"levels below 1 count as 1", 0, "torso", 20.f},
        {"head, level 1", 1, "head", 50.f},
        {"head, level 3", 3, "head", 70.f},
    };
    for (const DamageCase& c : cases) {
        SCOPED_TRACE(c.what);
        make_world();
        Weapon& w = armed(rifle_stats());
        // The three levels are clip, damage and zoom, in that order; the other two stay at 1 to
        // leave damage alone.
        w.apply_upgrades(1, c.damage_level, 1);
        EnemyDamage& t = target(10.f, c.part);
        step();
        ASSERT_TRUE(w.fire_request());
        EXPECT_NEAR(damage_taken(t), c.expected, 1e-3f);
    }
}

TEST_F(ShooterWeaponTest, ShotsPassThroughTheDeadAndStopAtWalls) {
    Weapon& w = armed(rifle_stats());
    EnemyDamage& behind_wall = target(20.f);
    wall({0.f, 1.5f, 10.f}, {4.f, 3.f, 0.5f});
    step();
    ASSERT_TRUE(w.fire_request());
    EXPECT_EQ(damage_taken(behind_wall), 0.f);

    // The second half needs its own world, as the wall of the first would stop the shot.
    make_world();
    Weapon& w2 = armed(rifle_stats());
    EnemyDamage& far = target(20.f);
    SceneObject& body = scene().create_object("corpse");
    // A cube of 1 m centred on the line of fire at half the distance: it would block the shot if
    // its layer counted.
    body.set_position({0.f, PlayerController::kEyeHeight, 10.f});
    body.set_layer(layers::kRagdoll);
    body.add_component<BoxCollider>().size = {1.f, 1.f, 1.f};
    step();
    ASSERT_TRUE(w2.fire_request());
    EXPECT_GT(damage_taken(far), 0.f);
}

struct HitReportCase {
    const char* what;
    const char* part;
    float hit_points;
    float lateral;  // metres the target stands off the line of fire
    int shots;
    std::vector<HitReport> heard;
};

TEST_F(ShooterWeaponTest, TheHitListenersHearEveryHitOnTheLivingWithItsHeadAndKill) {
    // Each shot does 20 to the body and 50 to the head. Of 30 hit points the first shot leaves 10,
    // the second kills, and the third is fired but not reported. A head shot of 50 is more than
    // the 40 it meets.
    const HitReportCase cases[] = {
        {"a body hit that leaves him standing", "torso", 100.f, 0.f, 1, {{false, false}}},
        {"a head shot that kills", "head", 40.f, 0.f, 1, {{true, true}}},
        {"the second hit kills; the third strikes the dead and is not heard",
         "torso",
         30.f,
         0.f,
         3,
         {{false, false}, {false, true}}},
        {"a miss", "torso", 100.f, 3.f, 2, {}},
    };
    for (const HitReportCase& c : cases) {
        SCOPED_TRACE(c.what);
        make_world();
        Weapon& w = armed(rifle_stats());
        auto& hud = player_->object().add_component<FakeCombatHud>();
        player_->hit_listeners.push_back(&hud);
        EnemyDamage& t = target(10.f, c.part);
        // Moves the whole target sideways; 3 m is far outside the 0.6 m width of the box.
        t.object().set_position({c.lateral, 0.f, 10.f});
        t.hit_points = c.hit_points;
        step();
        for (int i = 0; i < c.shots; ++i) {
            ASSERT_TRUE(w.fire_request());
            // Twice the rifle's interval of 0.1 s, so the next request is not refused for coming
            // too soon.
            step_seconds(0.2);
        }
        ASSERT_EQ(hud.hits.size(), c.heard.size());
        for (size_t i = 0; i < c.heard.size(); ++i) {
            EXPECT_EQ(hud.hits[i].head, c.heard[i].head) << "hit " << i;
            EXPECT_EQ(hud.hits[i].killed, c.heard[i].killed) << "hit " << i;
        }
    }
}

TEST_F(ShooterWeaponTest, AGoneHitListenerIsSkipped) {
    Weapon& w = armed(rifle_stats());
    SceneObject& hud_object = scene().create_object("hud");
    auto& gone = hud_object.add_component<FakeCombatHud>();
    auto& kept = player_->object().add_component<FakeCombatHud>();
    // The gone listener stands first, so the report has to get past it to reach the one that
    // remains.
    player_->hit_listeners = {&gone, &kept};
    hud_object.destroy();
    target(10.f);
    step();
    ASSERT_TRUE(w.fire_request());
    EXPECT_EQ(kept.hits.size(), 1u);
}

// `zoom` is the dial's value from 0 to 100, and `fov` the resulting angle in degrees.
struct UpgradeCase {
    int clip_level, zoom_level;
    float zoom;
    int capacity;
    float fov;
};

TEST_F(ShooterWeaponTest, UpgradesScaleTheClipAndTheZoomAndTheDialSetsTheFieldOfView) {
    // Clip 30 grows by a quarter per level; zoom 40 deg fully zoomed, 3 deg lower per level. Half
    // the dial gives half the magnification: 1.29 of the full 1.59 at 40 deg.
    const UpgradeCase cases[] = {
        {1, 1, 0.f, 30, 60.f},   {2, 1, 100.f, 38, 40.f}, {3, 1, 50.f, 45, 48.119f}, {3, 2, 100.f, 45, 37.f},
        {3, 3, 100.f, 45, 34.f}, {9, 9, 250.f, 45, 34.f}, {1, 3, -20.f, 30, 60.f},
    };
    for (const UpgradeCase& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "clip " << c.clip_level << " zoom " << c.zoom_level << " at " << c.zoom);
        make_world();
        Weapon& w = armed(rifle_stats());
        w.apply_upgrades(c.clip_level, 1, c.zoom_level);
        w.set_zoom(c.zoom);
        EXPECT_EQ(w.clip_capacity(), c.capacity);
        // Raising the capacity also fills the clip: 30 rounds become 45 at level 3.
        EXPECT_EQ(w.ammo_in_clip(), c.capacity) << "an unfired weapon holds a full clip";
        EXPECT_NEAR(w.field_of_view(), c.fov, 1e-3f);
    }
}

TEST_F(ShooterWeaponTest, TheZoomDialReachesTheWeaponTaggedGunAndTheCameraFollows) {
    player_ = &spawn_player({}, {rifle_stats(), knife_stats()});
    step();
    // The dial sends to whichever object has this tag, not to a particular weapon, so the tag must
    // be on the one in hand.
    ObjectRef gun = world().find_with_tag("gun");
    ASSERT_TRUE(gun);
    EXPECT_EQ(gun->get_component<Weapon>(), player_->current_weapon());
    gun->send_message("fov_radial_slider_value", 100.f, true);
    // The camera takes over the weapon's angle when a frame runs.
    step();
    auto* camera = player_->camera->get_component<Camera>();
    EXPECT_NEAR(camera->field_of_view, 40.f, 1e-3f);
    gun->send_message("fov_radial_slider_value", 25.f, true);
    step();
    // A quarter of the dial gives a quarter of the extra magnification: 1 + 0.25 x 0.586 = 1.147,
    // and 2 atan(tan 30 / 1.147) = 53.455 degrees.
    EXPECT_NEAR(camera->field_of_view, 53.455f, 1e-3f);
}

TEST_F(ShooterWeaponTest, AQuarterTurnOfTheDialZoomsTheSniperRifleMostAndVisiblyAtThat) {
    struct Case {
        const char* id;
        float fully_zoomed, quarter;
    };
    // The angles follow from magnification. At 14 degrees the full zoom is 4.70 times, so a
    // quarter turn gives 1.93 and 33.4 degrees; at 38 it is 1.68 times, and a quarter gives 1.17.
    // A weapon whose full zoom equals the normal 60 does not zoom at all.
    const Case cases[] = {{"rifle", 38.f, 52.561f}, {"sniper", 14.f, 33.382f}, {"knife", 60.f, 60.f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        make_world();
        // The id is just a label here: the three differ in `zoom_fov` alone.
        WeaponStats stats = rifle_stats();
        stats.zoom_fov = c.fully_zoomed;
        Weapon& w = armed(stats);
        w.set_zoom(25.f);
        EXPECT_NEAR(w.field_of_view(), c.quarter, 1e-3f);
    }
}

TEST_F(ShooterWeaponTest, TheWeaponDrawnNextKeepsTheZoomOfTheOneBefore) {
    WeaponStats sniper = rifle_stats();
    sniper.id = "sniper";
    sniper.zoom_fov = 14.f;
    player_ = &spawn_player({}, {rifle_stats(), sniper});
    step();
    player_->current_weapon()->set_zoom(50.f);
    player_->object().get_component<WeaponManager>()->next();
    step();
    EXPECT_FLOAT_EQ(player_->current_weapon()->zoom(), 50.f) << "the dial still shows half a turn";
    // The dial position carries over but the angle is the new weapon's own: half of the sniper's
    // extra 3.70 gives 2.85 times, or 22.9 degrees.
    EXPECT_NEAR(player_->camera->get_component<Camera>()->field_of_view, 22.896f, 1e-3f);
}

TEST_F(ShooterWeaponTest, EachShotKicksTheViewUpAndFlashesTheMuzzleForAMoment) {
    WeaponStats stats = rifle_stats();
    // The shared rifle has no recoil, so that other tests shoot straight; this one needs some.
    stats.recoil_degrees = 1.5f;
    Weapon& w = armed(stats);
    SceneObject* flash = w.object().child("muzzle_flash");
    ASSERT_NE(flash, nullptr);
    EXPECT_FALSE(flash->active_self());

    ASSERT_TRUE(w.fire_request());
    EXPECT_NEAR(player_->view_pitch(), 1.5f, 1e-4f);
    EXPECT_FLOAT_EQ(player_->pitch(), 0.f) << "the aim stays where the player put it";
    EXPECT_TRUE(w.muzzle_flash_visible());
    EXPECT_TRUE(flash->active_self());
    EXPECT_EQ(flash->get_component<MeshRenderer>(), nullptr)
        << "the shot effects' star is the flash: nothing of the model's own glows beside it";
    // The model itself jumps back towards the player, separately from the kick of the view.
    EXPECT_LT(w.recoil_offset().z, 0.f);
    step(4);  // 67 ms
    EXPECT_FALSE(w.muzzle_flash_visible());
    EXPECT_FALSE(flash->active_self());
    step_seconds(0.5);
    EXPECT_NEAR(w.recoil_offset().z, 0.f, 1e-3f) << "the model settles back";
    EXPECT_FLOAT_EQ(player_->view_pitch(), 0.f) << "and so does the view";
}

TEST_F(ShooterWeaponTest, TracersComeFromASmallPoolAndFadeWithinAFewFrames) {
    // The clip of 1000 outlasts the test, so no reload interrupts the fire.
    Weapon& w = armed(with_ammo(rifle_stats(), 0.1f, 1000, 0, 1.f));
    target(15.f);
    step();
    size_t roots_before = scene().roots().size();
    // Three frames at this rate hold one shot, and its effects are still showing when they are
    // counted.
    hold_trigger(w, 0.05);
    ShotEffects& effects = ShotEffects::of(world());
    EXPECT_EQ(effects.playing_count(), 2) << "a muzzle flash and a tracer; a body raises no dust";
    step_seconds(0.5);
    EXPECT_EQ(effects.playing_count(), 0);

    hold_trigger(w, 20.0);  // 200 shots
    // The target and player are in the count taken before, so the growth comes from the effects
    // and must stay within the pools.
    EXPECT_LE(scene().roots().size(), roots_before + ShotEffects::pooled_object_limit());
}

TEST_F(ShooterWeaponTest, AShotRaisesDustOnSandAndSparksOnWallsToo) {
    struct Case {
        const char* what;
        float pitch_up;  // degrees
        bool wall_ahead;
        std::vector<std::string> effects;
    };
    // The ground is on the Ground layer and wall() builds on the Obstacle layer: the first raises
    // dust, the second dust and sparks. A shot that meets nothing still shows its flash and
    // tracer.
    const Case cases[] = {
        {"into the sand at the feet", -60.f, false, {"impact_puff", "muzzle_star", "tracer"}},
        {"into a wall", 0.f, true, {"impact_puff", "muzzle_star", "sparks", "tracer"}},
        {"into the open sky", 30.f, false, {"muzzle_star", "tracer"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        make_world();
        if (c.wall_ahead) wall({0.f, 1.5f, 8.f}, {6.f, 3.f, 0.5f});
        Weapon& w = armed(rifle_stats());
        player_->add_look({0.f, c.pitch_up});
        step();
        ASSERT_TRUE(w.fire_request());
        std::vector<std::string> showing;
        for (const auto& root : scene().roots())
            if (root->get_component<TransientEffect>() && root->active_self())
                showing.push_back(root->name());
        // Roots come in no order worth relying on, while the expected names are alphabetical.
        std::sort(showing.begin(), showing.end());
        EXPECT_EQ(showing, c.effects);
    }
}

}  // namespace
}  // namespace holdout::test
