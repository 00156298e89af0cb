// The player: hit points from the stored armour, death and its hooks, med kits and the HUD's
// health message, walking, walls, ground, jumping, crouching, looking, holding still, firing.

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "platform/engine/log.h"
#include "shooter_fixture.h"

namespace holdout::test {
namespace {

// Drives a PlayerController in a headless world and checks what it makes of stored settings,
// damage, messages, keys, stick and mouse. A test puts what it needs into the store, builds the
// player, feeds input and steps frames of a sixtieth of a second, then reads the state back
// through the controller, its camera or a recorder placed in the scene. Settings have to be stored
// before the player is built, and input is given before the step that is to use it. Table tests
// rebuild the world for each case, which also empties the store. At the default speed of 6 m/s a
// frame moves him 0.1 m, and the distances expected below follow from that.
class ShooterPlayerTest : public ShooterTest {
  protected:
    // Runs one frame after spawning, so whatever the first frame picks up must be in place before
    // the call. Tests that add something to the spawned player first use spawn_player() and step
    // themselves.
    PlayerController& player(Vec3 at = {}) {
        PlayerController& p = spawn_player(at);
        step();
        return p;
    }
    // Holds the stick at `axes` for `seconds`, as the HUD does: every frame.
    void walk(PlayerController& p, Vec2 axes, double seconds) {
        // Adding 0.5 rounds to the nearest frame, so that 0.5 s gives 30 frames even if the
        // product falls a hair short.
        for (int i = 0; i < static_cast<int>(seconds * 60.0 + 0.5); ++i) {
            p.set_move_input(axes);
            step();
        }
    }
    // The object's own position is at the soles: it reads y = 0 when he stands on the ground.
    static Vec3 feet(const PlayerController& p) { return p.object().position(); }
};

// An empty `stored` leaves the key out of the store altogether, which is a different case from a
// stored zero.
struct ArmourCase {
    std::optional<float> stored;
    float hit_points, max_hit_points;
};

TEST_F(ShooterPlayerTest, HitPointsComeFromTheStoredArmourAndTheMaximumIsTwiceThat) {
    // The starting value is held between 1 and 1e6, and the maximum is taken from the held value:
    // -5 becomes 1 with a maximum of 2, not -10.
    const ArmourCase cases[] = {{std::nullopt, 100.f, 200.f},
                                {150.f, 150.f, 300.f},
                                {110.f, 110.f, 220.f},
                                // A damaged store: no number reads as the default, the rest is held in range.
                                {NAN, 100.f, 200.f},
                                {INFINITY, 100.f, 200.f},
                                {-5.f, 1.f, 2.f},
                                {0.f, 1.f, 2.f},
                                {1e30f, 1e6f, 2e6f}};
    for (const ArmourCase& c : cases) {
        // A missing armour shows as -1 in a failure message.
        SCOPED_TRACE(c.stored.value_or(-1.f));
        make_world();
        if (c.stored) prefs().set_float("PlayerArmour", *c.stored);
        PlayerController& p = player();
        EXPECT_FLOAT_EQ(p.hit_points(), c.hit_points);
        EXPECT_FLOAT_EQ(p.starting_hit_points(), c.hit_points);
        EXPECT_FLOAT_EQ(p.max_hit_points(), c.max_hit_points);
        // The percentage is measured against the starting hit points, not the maximum, so a fresh
        // player has 100 and a fully healed one 200.
        EXPECT_EQ(p.health_percent(), 100);
        EXPECT_EQ(prefs().has_key("PlayerArmour"), c.stored.has_value())
            << "reading the armour writes nothing";
    }
}

TEST_F(ShooterPlayerTest, DeathTellsTheCameraAndTheMissionOnceAndOnlyOnce) {
    prefs().set_float("PlayerArmour", 50.f);
    PlayerController& p = player();
    // The sound is requested by a message to the camera object, so the recorder has to sit there
    // to hear it.
    auto& sounds =
        p.camera->add_component<MessageRecorder>(std::vector<std::string>{"play_player_killed_sound"});
    SceneObject& mission_object = scene().create_object("mission");
    auto& mission = mission_object.add_component<FakeMission>();
    p.death_listener = &mission;

    // 50 - 30 leaves 20; the next 25 would make -5, but the hit points stop at 0.
    p.apply_damage(30.f);
    EXPECT_FALSE(p.is_dead());
    EXPECT_EQ(mission.fails, 0);
    p.apply_damage(25.f);
    EXPECT_TRUE(p.is_dead());
    EXPECT_EQ(p.hit_points(), 0.f);
    EXPECT_EQ(sounds.count("play_player_killed_sound"), 1);
    EXPECT_EQ(mission.fails, 1);

    // Neither another hit on the dead player nor a second of further frames may run the death
    // hooks again.
    p.apply_damage(25.f);
    step_seconds(1.0);
    EXPECT_EQ(sounds.count("play_player_killed_sound"), 1);
    EXPECT_EQ(mission.fails, 1);
}

TEST_F(ShooterPlayerTest, ACameraWithoutTheKilledSoundIsLoggedAndAGoneMissionIsNotCalled) {
    PlayerController& p = player();
    SceneObject& mission_object = scene().create_object("mission");
    auto& mission = mission_object.add_component<FakeMission>();
    p.death_listener = &mission;
    // The listener stays set on the player while its object goes away, and a frame passes before
    // the fatal hit.
    mission_object.destroy();
    step();

    // Capturing starts just before the hit, so that the count covers the death alone. No recorder
    // was put on the camera here, which is why the message finds no receiver.
    LogCapture log;
    p.apply_damage(1000.f);
    EXPECT_TRUE(p.is_dead());
    EXPECT_EQ(log.count("SendMessage play_player_killed_sound has no receiver!"), 1);
}

TEST_F(ShooterPlayerTest, DamageFromASourceReachesTheDamageListenersWithItsSourceWhileHeLives) {
    prefs().set_float("PlayerArmour", 50.f);
    PlayerController& p = player();
    auto& hud = p.object().add_component<FakeCombatHud>();
    p.damage_listeners.push_back(&hud);
    const Vec3 shooter{3.f, 1.f, -4.f};

    // Of 50 hit points, 10 and then 5 go, leaving 35; the hit of 0 changes nothing and the 45
    // kills.
    p.apply_damage(10.f, shooter);
    p.apply_damage(5.f);            // no source: nothing to point at
    p.apply_damage(0.f, shooter);   // nothing lost
    p.apply_damage(45.f, shooter);  // the fatal one is still heard
    p.apply_damage(10.f, shooter);  // the dead lose nothing more
    // Two of the five calls are heard. The size is asserted because the lines below index into the
    // list.
    ASSERT_EQ(hud.damage.size(), 2u);
    EXPECT_EQ(hud.damage[0].source, shooter);
    EXPECT_FLOAT_EQ(hud.damage[0].amount, 10.f);
    // The listener hears the full 45 of the blow, not the 35 hit points that were left to lose.
    EXPECT_FLOAT_EQ(hud.damage[1].amount, 45.f);
}

TEST_F(ShooterPlayerTest, MedKitsHealFiftyUpToTheMaximumAndTheHudHearsEveryChange) {
    PlayerController& p = player();
    SceneObject& hud = scene().create_object("hud");
    // The recorder sits on an object of its own, apart from the player, so the message has to
    // reach it by this tag.
    hud.set_tag("ingamegui");
    auto& heard = hud.add_component<MessageRecorder>(std::vector<std::string>{"health_changes"});

    p.apply_damage(30.f);
    // The message carries how far he is below his starting health: 100 - 70 = 30. Above the start
    // it turns negative, as the -100 at 200 hit points shows.
    EXPECT_EQ(std::get<int>(heard.last("health_changes")), 30);
    // From 70 each kit adds 50: 120, 170, then 220 cut to 200. The fourth kit finds him at the
    // maximum already.
    const float expected[] = {120.f, 170.f, 200.f, 200.f};
    for (float hp : expected) {
        p.object().send_message("use_medic_kit", {}, true);
        EXPECT_FLOAT_EQ(p.hit_points(), hp);
    }
    EXPECT_EQ(p.health_percent(), 200);
    EXPECT_EQ(std::get<int>(heard.last("health_changes")), -100);
    // One hit and four kits make five messages; the kit that could add nothing still sends one.
    EXPECT_EQ(heard.count("health_changes"), 5);
}

TEST_F(ShooterPlayerTest, TheStickMovesRelativeToTheHeadingAtTheWalkSpeed) {
    PlayerController& p = player();
    EXPECT_NEAR(p.move_speed(), 6.f, 1e-4f);
    // Heading 0 faces +z, so a second of full forward stick is 60 frames of 0.1 m along z.
    walk(p, {0.f, 1.f}, 1.0);
    EXPECT_NEAR(feet(p).z, 6.f, 0.05f);
    EXPECT_NEAR(feet(p).x, 0.f, 1e-3f);

    p.add_look({90.f, 0.f});  // now facing +x
    walk(p, {0.f, 1.f}, 0.5);
    EXPECT_NEAR(feet(p).x, 3.f, 0.05f);
    walk(p, {-1.f, 0.f}, 0.5);  // strafing left of +x is +z
    EXPECT_NEAR(feet(p).z, 9.f, 0.05f);

    // The HUD's walk-speed setting scales it; crouching halves it.
    p.walk_speed = 19.f;
    // A setting of 19 gives 12 m/s, twice the speed he starts with, and crouching then brings it
    // back to 6.
    EXPECT_NEAR(p.move_speed(), 12.f, 1e-4f);
    p.set_crouched(true);
    EXPECT_NEAR(p.move_speed(), 6.f, 1e-4f);
}

TEST_F(ShooterPlayerTest, WithoutAStickTheKeyboardMovesAndAStickLapsesAfterAFrame) {
    PlayerController& p = player();
    p.set_move_input({0.f, 1.f});
    step(10);  // set once: it moves for one frame only
    EXPECT_NEAR(feet(p).z, 0.1f, 0.01f);
    // A key counts as held from its press event until its release event, so one event moves him
    // for all 30 frames: 3 m on top of the 0.1 m from the stick.
    world().input().key_event(Key::W, true);
    step(30);
    EXPECT_NEAR(feet(p).z, 3.1f, 0.05f);
    world().input().key_event(Key::W, false);
    world().input().key_event(Key::Left, true);
    step(30);
    EXPECT_NEAR(feet(p).x, -3.f, 0.05f);
}

// An axis left empty is not checked.
struct WallCase {
    const char* what;
    Vec2 stick;
    Vec3 wall_at, wall_size;
    // Where the player ends, to within a few centimetres, on the axes that matter.
    std::optional<float> x, z;
};

TEST_F(ShooterPlayerTest, WallsStopThePlayerAtHisRadiusAndHeSlidesAlongThem) {
    // The stopping place is the wall's near face less his radius: a wall 1 m thick centred at z =
    // 5 has its face at 4.5. Sliding keeps the free part of the motion, 0.7 x 6 m/s x 2 s = 8.4 m,
    // which still lies within the wall's end at x = 10. The kerb is 0.3 m high and costs no
    // distance: 12 m in 2 s.
    const WallCase cases[] = {
        {"head on", {0.f, 1.f}, {0.f, 1.5f, 5.f}, {6.f, 3.f, 1.f}, 0.f, 4.5f - PlayerController::kRadius},
        {"at an angle he slides along its face",
         {0.7f, 0.7f},
         {0.f, 1.5f, 3.f},
         {20.f, 3.f, 1.f},
         8.4f,
         2.5f - PlayerController::kRadius},
        {"a low kerb is stepped over", {0.f, 1.f}, {0.f, 0.15f, 3.f}, {6.f, 0.3f, 1.f}, std::nullopt, 12.f},
    };
    for (const WallCase& c : cases) {
        SCOPED_TRACE(c.what);
        make_world();
        wall(c.wall_at, c.wall_size);
        PlayerController& p = player();
        walk(p, c.stick, 2.0);
        if (c.x) {
            EXPECT_NEAR(feet(p).x, *c.x, 0.1f);
        }
        if (c.z) {
            EXPECT_NEAR(feet(p).z, *c.z, 0.05f);
        }
    }
}

TEST_F(ShooterPlayerTest, HeStaysOnTheGroundFallsOffLedgesAndJumps) {
    // A box 2 m high centred at y = 1 has its top at y = 2, where the player is spawned, and its
    // edges 2 m from the centre.
    SceneObject& roof = wall({0.f, 1.f, 0.f}, {4.f, 2.f, 4.f});
    (void)roof;
    PlayerController& p = player({0.f, 2.f, 0.f});
    step_seconds(0.5);
    EXPECT_NEAR(feet(p).y, 2.f, 1e-3f) << "standing on the crate";
    EXPECT_TRUE(p.grounded());

    // The walk covers more than the 2 m to the edge, and the extra second gives him time to land.
    walk(p, {0.f, 1.f}, 1.0);  // off the edge at z = 2
    step_seconds(1.0);
    EXPECT_NEAR(feet(p).y, 0.f, 1e-3f);
    EXPECT_TRUE(p.grounded());

    // The key is down for a single frame, and that frame already takes him off the ground.
    world().input().key_event(Key::Space, true);
    step();
    world().input().key_event(Key::Space, false);
    EXPECT_FALSE(p.grounded());
    // The peak is gathered frame by frame, since it falls somewhere inside the second; by the end
    // of it he must have landed.
    float highest = 0.f;
    for (int i = 0; i < 60; ++i) {
        step();
        highest = std::max(highest, feet(p).y);
    }
    EXPECT_GT(highest, 0.7f);
    EXPECT_LT(highest, 1.3f);
    EXPECT_NEAR(feet(p).y, 0.f, 1e-3f);
    EXPECT_TRUE(p.grounded());
}

TEST_F(ShooterPlayerTest, CrouchingLowersTheEyeAndTheKeyToggles) {
    PlayerController& p = player();
    world().input().key_event(Key::C, true);
    step();
    world().input().key_event(Key::C, false);
    EXPECT_TRUE(p.crouched());
    // The eye moves to its new height over some frames, so the height is read after half a second,
    // while crouched() changes at once.
    step_seconds(0.5);
    EXPECT_NEAR(p.camera->local_position().y, PlayerController::kCrouchEyeHeight, 1e-4f);
    p.jump();  // standing up, not jumping
    EXPECT_FALSE(p.crouched());
    EXPECT_TRUE(p.grounded());
    step_seconds(0.5);
    EXPECT_NEAR(p.camera->local_position().y, PlayerController::kEyeHeight, 1e-4f);
}

TEST_F(ShooterPlayerTest, LookingTurnsTheBodyAndTiltsTheEyeUpToEightyDegrees) {
    PlayerController& p = player();
    // 50 + 50 is cut to 80, and 80 - 200 to -80. The excess is not remembered: adding 80
    // afterwards brings the view exactly level.
    p.add_look({30.f, 50.f});
    p.add_look({0.f, 50.f});
    EXPECT_FLOAT_EQ(p.pitch(), 80.f);
    p.add_look({0.f, -200.f});
    EXPECT_FLOAT_EQ(p.pitch(), -80.f);
    p.add_look({0.f, 80.f});
    Vec3 view = p.camera->forward();
    EXPECT_NEAR(view.x, std::sin(30.f * kDegToRad), 1e-4f);
    EXPECT_NEAR(view.z, std::cos(30.f * kDegToRad), 1e-4f);
    EXPECT_NEAR(view.y, 0.f, 1e-4f);

    p.add_look({0.f, 10.f});
    EXPECT_GT(p.camera->forward().y, 0.f) << "positive pitch looks up";

    // The mouse turns the view while its button is held or while the pointer is captured.
    float yaw = p.yaw();
    // No button is down and the pointer is not captured, so this motion must leave the yaw alone.
    world().input().mouse_motion({100.f, 0.f});
    step();
    EXPECT_FLOAT_EQ(p.yaw(), yaw);
    p.pointer_captured = true;
    world().input().mouse_motion({100.f, 0.f});
    step();
    // Just one motion's worth: the one made before the capture is not made up for later.
    EXPECT_NEAR(p.yaw(), yaw + 100.f * p.look_sensitivity, 1e-3f);
}

// pitch() and yaw() hold the aim and view_pitch() adds the kick, so the difference between the two
// pitches is the recoil still showing.
TEST_F(ShooterPlayerTest, TheViewComesBackFromAKickWithinHalfASecondAndTheAimStays) {
    struct Case {
        const char* what;
        Vec2 kick;
        int kicks;
    };
    const Case cases[] = {
        {"a rifle shot", {0.3f, 0.9f}, 1},
        {"a sniper shot", {-1.5f, 5.f}, 1},
        {"kicks beyond the cap at once", {2.f, 4.f}, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        make_world();
        PlayerController& p = player();
        // The aim starts away from zero, so a view that sank back to level instead of to the aim
        // would fail.
        p.add_look({20.f, 10.f});
        Vec3 aimed = p.camera->forward();
        for (int i = 0; i < c.kicks; ++i) p.kick_view(c.kick);
        EXPECT_GT(p.camera->forward().y, aimed.y) << "the eye looks higher at once";
        EXPECT_LE(p.view_pitch() - p.pitch(), PlayerController::kMaxRecoil + 1e-4f);
        step_seconds(0.1);
        // The bound is 35% of the sum of the kicks, taken before any cap: 1.75 degrees for the
        // single sniper kick of 5.
        EXPECT_LT(p.view_pitch() - p.pitch(), 0.35f * c.kick.y * static_cast<float>(c.kicks))
            << "most is back";
        step_seconds(0.4);
        EXPECT_FLOAT_EQ(p.pitch(), 10.f);
        EXPECT_FLOAT_EQ(p.yaw(), 20.f);
        EXPECT_FLOAT_EQ(p.view_pitch(), 10.f);
        // Comparing the whole direction also covers the sideways part of the kick, which
        // view_pitch() does not show.
        Vec3 view = p.camera->forward();
        EXPECT_NEAR(view.x, aimed.x, 1e-5f);
        EXPECT_NEAR(view.y, aimed.y, 1e-5f);
        EXPECT_NEAR(view.z, aimed.z, 1e-5f);
    }
}

TEST_F(ShooterPlayerTest, TheZoomDialsFingerHoldsHimStillUntilItLetsGo) {
    PlayerController& p = player();
    p.object().send_message("do_not_move", 3, true);
    EXPECT_TRUE(p.movement_held());
    // The stick is pushed throughout, so it is the hold that keeps him in place and not a lack of
    // input.
    walk(p, {0.f, 1.f}, 0.5);
    EXPECT_NEAR(feet(p).z, 0.f, 1e-4f);
    p.object().send_message("now_move", {}, true);
    walk(p, {0.f, 1.f}, 0.5);
    EXPECT_NEAR(feet(p).z, 3.f, 0.05f);
}

TEST_F(ShooterPlayerTest, AGameTypeOfTwoShowsTheWaveCounterOfItsOwn) {
    for (int type : {0, 1, 2}) {
        SCOPED_TRACE(type);
        make_world();
        // Type 0 leaves the key unset, so that case covers a store without a game type.
        if (type) prefs().set_int("Game Type", type);
        // The counter has to be a child of the player before his first frame, so the step is
        // delayed until it exists.
        PlayerController& p = spawn_player();
        SceneObject& counter = scene().create_object("wave_counter", &p.object());
        step();
        EXPECT_EQ(p.shows_wave_counter(), type == 2);
        EXPECT_EQ(counter.active_self(), type == 2);
    }
}

TEST_F(ShooterPlayerTest, HoldingFireShootsAutomaticWeaponsOnAndSingleShotOnesOncePerPress) {
    for (bool automatic : {true, false}) {
        SCOPED_TRACE(automatic);
        make_world();
        WeaponStats stats = rifle_stats();
        stats.automatic = automatic;
        PlayerController& p = spawn_player({}, {stats});
        step();
        Weapon& w = *p.current_weapon();
        p.set_fire_held(true);
        step_seconds(1.0);
        // At 0.1 s between shots a second uses 10 of the 30 rounds; a single-shot weapon uses one
        // however long fire is held.
        EXPECT_EQ(w.ammo_in_clip(), automatic ? 20 : 29);
        // A frame with fire released makes the next hold a new press, which costs either kind of
        // weapon one round.
        p.set_fire_held(false);
        step();
        p.set_fire_held(true);
        step();
        EXPECT_EQ(w.ammo_in_clip(), automatic ? 19 : 28);
    }
}

TEST_F(ShooterPlayerTest, ASpawnPointsHeadingBecomesTheYaw) {
    PlayerController& p = spawn_player();
    // The rotation is set between spawning and the first frame, as that frame takes the yaw from
    // the object.
    p.object().set_rotation(Quat::axis_angle({0, 1, 0}, -90.f));
    step();
    EXPECT_NEAR(p.yaw(), -90.f, 1e-3f);
    walk(p, {0.f, 1.f}, 0.5);
    EXPECT_NEAR(feet(p).x, -3.f, 0.05f);
}

}  // namespace
}  // namespace holdout::test
