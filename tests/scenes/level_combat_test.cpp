// Combat in the real level scene, headless: the air strike, recoil, the zoom dial and the keys.

#include <functional>

#include <cmath>
#include "game_fixture.h"

#include "audio_language/game_manager1.h"
#include "level/enemy_wave_system.h"
#include "level/game_manager.h"
#include "platform/engine/mesh.h"
#include "platform/shooter/air_strike_jet.h"
#include "platform/shooter/enemy_ai.h"
#include "platform/shooter/enemy_damage.h"
#include "platform/shooter/player_controller.h"
#include "platform/shooter/weapon.h"
#include "platform/shooter/weapon_manager.h"

namespace holdout::test {
namespace {

// Plays the level scene headless and judges combat by its effects on health, ammunition, stored
// counts, the camera and the hud. open_level builds a world, loads the scene and taps the start
// button, so a test begins inside a running mission; quiet_mission does the same with the
// soldiers' AI disabled and automatic fire off. Input goes in as touch, key or mouse events, and
// the steps after it let the scene react before anything is checked. The key table shares the
// start_ fields with its cases, so they have to be filled again after a level opens and before a
// case acts.
class LevelCombatTest : public GameTest {
  protected:
    // Returns void because the ASSERT macros need it. before_load runs once the world, and with it
    // prefs(), exists but ahead of load, so a stored setting is in place when the scene first
    // reads it.
    void open_level(int mission, const std::function<void()>& before_load = {}) {
        std::string error;
        auto config =
            load_game_config(std::filesystem::path(HOLDOUT_TEST_DATA) / "game.json", std::nullopt, &error);
        ASSERT_TRUE(config) << error;
        make_world(*config);
        prefs().set_int("TutFirstLevel", 1);
        prefs().set_int("TutSecondLevel", 1);
        // A static, so it outlives the world and has to be set for each opening: the Enter case
        // below leaves it at 4.
        GameManager::level_no = mission;
        if (before_load) before_load();
        load(kLevelScene);
        step();
        tap("start_panel/window/start");
    }
    // Down and up carry the same touch id, 3, so the release ends the touch that began on the
    // button. The last step lets the scene see that release.
    void hold_fire(double seconds) {
        Vec2 fire = screen_point("hud/fire");
        world().input().touch_down(3, fire);
        step_seconds(seconds);
        world().input().touch_up(3, fire);
        step();
    }
    SceneObject& player() { return *world().find_with_tag("Player"); }
    PlayerController& controller() { return *player().get_component<PlayerController>(); }
    Camera& camera() { return *find("Player/eye")->get_component<Camera>(); }
    Weapon& weapon() { return *controller().current_weapon(); }
    // Down and up get a step of their own. With both events ahead of a single step, the key would
    // already be up again when the frame ran.
    void press(Key key) {
        world().input().key_event(key, true);
        step();
        world().input().key_event(key, false);
        step();
    }
    void hold(Key key, double seconds) {
        world().input().key_event(key, true);
        step_seconds(seconds);
        world().input().key_event(key, false);
        step();
    }
    // A control's rect is in canvas units while touch events take screen coordinates, hence the
    // conversion of its centre.
    Vec2 screen_point(const std::string& path) {
        return canvas_to_screen(world(), ui_rect(*find(path))->center());
    }
    // The soldiers hold still and hold their fire, and nothing shoots by itself.
    void quiet_mission(int mission = 3) {
        open_level(mission, [&] { prefs().set_int("AutoShoot", 0); });
        // Disabling EnemyAI leaves EnemyDamage at work, so the soldiers can still be killed, which
        // the Enter case needs.
        for (SceneObject* s : living_soldiers()) s->get_component<EnemyAI>()->set_enabled(false);
    }
    // Filled by the key table's loop after the level opens. Its lambdas capture this and read
    // these fields when they run, so the table can be built before there is a world.
    Vec3 start_position;
    float start_yaw = 0.f;
    int start_air_strikes = 0, start_med_kits = 0;
    // Objects tagged Flesh count here only if they carry an EnemyDamage that is not dead. The
    // pointers own nothing and belong to the current world, so call this again after reopening a
    // level.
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
    // Used as the number of soldiers left, not as a running total: the check at the end expects it
    // to drop by one for each kill.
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
    // The Ref turns false once the jet's component is gone, which ends the loop below; a raw
    // pointer would dangle there.
    Ref<AirStrikeJet> strike(jet->get_component<AirStrikeJet>());
    std::vector<Vec3> blasts;
    // Runs until the jet is gone, or for 480 frames at most. The points are copied before the
    // step, because the jet may not survive it, so blasts keeps the last list the jet held.
    for (int frame = 0; frame < 8 * 60 && strike; ++frame) {
        blasts = strike->blast_points();
        step();
    }

    EXPECT_EQ(prefs().get_int("air_strike_count"), strikes - 1);
    ASSERT_FALSE(blasts.empty());
    Vec3 eye = find("Player/eye")->position();
    for (Vec3 blast : blasts) {
        SCOPED_TRACE(testing::Message() << "blast at " << blast.x << ", " << blast.z);
        // The first distance is measured over the ground from the player's position and ignores
        // height; the second is the full distance from the eye.
        EXPECT_GE(std::hypot(blast.x - player().position().x, blast.z - player().position().z), 15.f);
        EXPECT_GT(distance(blast, eye), 15.f);
    }
    // Counts kills by the drop in living soldiers, which holds as long as no new ones join during
    // the strike: with 8 before and 5 after, killed is 3. The manager's count, the wave's
    // remainder and the hud text must all agree with it.
    int killed = static_cast<int>(soldiers.size() - living_soldiers().size());
    EXPECT_GE(killed, 3) << "four to six bombs on soldiers standing apart";
    EXPECT_EQ(GameManager::soldier_killed, killed);
    EXPECT_EQ(waves.TotalEnemiesSpawned, left_in_wave - killed);
    EXPECT_FLOAT_EQ(controller().hit_points(), controller().starting_hit_points());
    EXPECT_EQ(text("hud/kills/count"), std::to_string(killed));
}

TEST_F(LevelCombatTest, AfterABurstOfFireTheViewPitchIsBackWithinHalfASecond) {
    open_level(3);
    // The forward vector has length one, so its y is the sine of the angle above the horizon: a y
    // of 0.5 is 30 degrees up. The eye is looked up anew at each call.
    auto view_pitch = [&] { return std::asin(find("Player/eye")->forward().y) / kDegToRad; };
    float before = view_pitch();
    Vec2 fire = canvas_to_screen(world(), ui_rect(*find("hud/fire"))->center());
    world().input().touch_down(3, fire);
    float highest = before;
    // The peak is taken over all 60 frames of held fire, since the view may sink between shots and
    // a single reading at the end could miss the kick.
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

TEST_F(LevelCombatTest, DraggingTheZoomDialTurnsItsKnobAndNarrowsTheFieldOfView) {
    quiet_mission();
    ASSERT_NEAR(camera().field_of_view, 60.f, 1e-3f);
    // The dot sits off the knob's middle, so its centre moves as the knob turns. For a dot that
    // starts near the top, a clockwise turn shows as a larger x.
    Vec2 dot_before = ui_rect(*find("hud/zoom/knob/dot"))->center();
    Vec2 at = screen_point("hud/zoom");
    world().input().touch_down(4, at);
    // The dial gets a frame with the finger resting on it before the finger moves, so the press
    // and the drag arrive as separate events in separate frames.
    step();
    world().input().touch_move(4, at - Vec2{0.f, 130.f});  // down across the dial
    step(2);
    float zoomed = camera().field_of_view;
    EXPECT_LT(zoomed, 55.f) << "a drag across the dial shows";
    Vec2 dot_after = ui_rect(*find("hud/zoom/knob/dot"))->center();
    EXPECT_GT(dot_after.x, dot_before.x + 10.f) << "the knob turns clockwise, with the finger";
    world().input().touch_up(4, at - Vec2{0.f, 130.f});
    step();
    EXPECT_FLOAT_EQ(camera().field_of_view, zoomed) << "the zoom stays when the finger lifts";
}

TEST_F(LevelCombatTest, TheMouseWheelTurnsTheZoomDialBothWays) {
    quiet_mission();
    world().input().mouse_wheel_event(3.f);
    step(2);
    float zoomed = camera().field_of_view;
    EXPECT_LT(zoomed, 53.f) << "three notches narrow the rifle's view by seven degrees";
    EXPECT_GT(find("hud/zoom/arc")->get_component<Image>()->fill_amount, 0.1f);
    // Far more notches than the zoom has room for: the view must stop at the weapon's full zoom,
    // and the 30 notches back must stop at 60 degrees instead of widening past it.
    world().input().mouse_wheel_event(20.f);
    step(2);
    EXPECT_NEAR(camera().field_of_view, weapon().fully_zoomed_fov(), 1e-3f);
    world().input().mouse_wheel_event(-30.f);
    step(2);
    EXPECT_NEAR(camera().field_of_view, 60.f, 1e-3f);
}

TEST_F(LevelCombatTest, NumberKeysDrawTheWeaponOfTheirSlotWhenItIsOwned) {
    quiet_mission();
    auto& weapons = *player().get_component<WeaponManager>();
    ASSERT_EQ(weapons.current_index(), 0);
    ASSERT_FALSE(weapons.weapons[1]->owned) << "the pistol comes with mission 2";
    ASSERT_TRUE(weapons.weapons[5]->owned);
    struct Case {
        Key key;
        int in_hand;
    };
    // The cases run in one world, so each starts from the weapon the one before it left. Num2 asks
    // for slot 1, which is not owned, and slot 0 stays; Num6 draws 5; Num4 changes nothing; Num1
    // goes back to 0. The last Num6 ends on 5, the value the stored choice is checked against.
    const Case cases[] = {{Key::Num2, 0}, {Key::Num6, 5}, {Key::Num4, 5}, {Key::Num1, 0}, {Key::Num6, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.key));
        press(c.key);
        EXPECT_EQ(weapons.current_index(), c.in_hand);
        // Compares object addresses, so the tag lookup must lead to the drawn weapon itself; a
        // changed index alone would not pass.
        EXPECT_EQ(world().find_with_tag("gun").get(), &weapons.weapons[c.in_hand]->object());
    }
    EXPECT_EQ(prefs().get_int("MyWeapon"), 5) << "the choice is kept as the weapon button keeps it";
}

TEST_F(LevelCombatTest, EveryKeyOfTheTableDoesWhatItSays) {
    // keys is the label a failure shows. act and check are stored now and run later by the loop,
    // after it has opened a level for the case.
    struct Case {
        const char* keys;
        std::function<void()> act;
        std::function<void()> check;
    };
    // The inner lambdas outlive this call, so they copy key and direction instead of referring to
    // them.
    auto walked = [this](Key key, Vec3 direction) {
        return Case{"walk", [this, key] { hold(key, 0.5); },
                    [this, direction] {
                        Vec3 moved = player().position() - start_position;
                        // Turns the direction from the player's own axes into the world's; the dot
                        // product with the movement, height left out, then gives the distance
                        // walked that way. Unturned, S has (0, 0, -1), and a move of (0, 0, -2)
                        // gives 2, which passes.
                        Vec3 along = player().rotation() * direction;
                        EXPECT_GT(moved.x * along.x + moved.z * along.z, 1.f);
                    }};
    };
    std::vector<Case> cases = {
        walked(Key::W, {0, 0, 1}),
        walked(Key::Up, {0, 0, 1}),
        walked(Key::S, {0, 0, -1}),
        walked(Key::Down, {0, 0, -1}),
        walked(Key::A, {-1, 0, 0}),
        walked(Key::Left, {-1, 0, 0}),
        walked(Key::D, {1, 0, 0}),
        walked(Key::Right, {1, 0, 0}),
        {"right mouse + mouse looks",
         [this] {
             world().input().mouse_button_event(MouseButton::Right, true);
             // The first move gives the pointer a known place, so the second is a drag of exactly
             // 100 to the right with the button held.
             world().input().mouse_move({700, 400});
             step();
             world().input().mouse_move({800, 400});
             step();
             world().input().mouse_button_event(MouseButton::Right, false);
             step();
         },
         [this] { EXPECT_GT(std::fabs(controller().yaw() - start_yaw), 5.f); }},
        {"left mouse on the view fires",
         [this] {
             world().input().mouse_move({500, 450});
             world().input().mouse_button_event(MouseButton::Left, true);
             // Long enough for sustained fire: the check wants at least three rounds gone, which a
             // single shot would not give.
             step_seconds(0.5);
             world().input().mouse_button_event(MouseButton::Left, false);
             step();
         },
         [this] { EXPECT_LT(weapon().ammo_in_clip(), weapon().clip_capacity() - 2); }},
        {"Space jumps", [this] { press(Key::Space); },
         [this] { EXPECT_GT(player().position().y, start_position.y + 0.05f); }},
        {"C crouches", [this] { press(Key::C); }, [this] { EXPECT_TRUE(controller().crouched()); }},
        {"R reloads",
         [this] {
             // Spends some rounds first, so that the clip is not full when the reload is asked
             // for.
             hold_fire(0.4);
             press(Key::R);
         },
         [this] { EXPECT_TRUE(weapon().is_reloading()); }},
        {"Q draws the next weapon", [this] { press(Key::Q); },
         [this] { EXPECT_NE(player().get_component<WeaponManager>()->current_index(), 0); }},
        {"F calls an air strike", [this] { press(Key::F); },
         [this] {
             EXPECT_NE(find("air_strike_jet"), nullptr);
             EXPECT_EQ(prefs().get_int("air_strike_count"), start_air_strikes - 1);
         }},
        {"H uses a med kit when hurt",
         [this] {
             controller().apply_damage(40.f);
             // The damage gets a frame of its own before the key, so the kit is asked for by a
             // player who is already hurt.
             step();
             press(Key::H);
         },
         [this] {
             EXPECT_EQ(prefs().get_int("medic_pack_count"), start_med_kits - 1);
             EXPECT_GT(controller().hit_points(), 60.f);
         }},
        {"E switches automatic fire on", [this] { press(Key::E); },
         [this] { EXPECT_EQ(prefs().get_int("AutoShoot"), 1); }},
        {"Escape pauses and resumes",
         [this] {
             press(Key::Escape);
             // Checked inside act because the paused state lasts only until the second Escape;
             // check then sees the resumed one.
             EXPECT_TRUE(active("pause_panel"));
             EXPECT_FLOAT_EQ(world().clock().time_scale(), 0.f);
             press(Key::Escape);
         },
         [this] {
             EXPECT_FALSE(active("pause_panel"));
             EXPECT_FLOAT_EQ(world().clock().time_scale(), 1.f);
         }},
        {"Enter on the result goes on to the next mission",
         [this] {
             // Ends the mission as a win by killing all living soldiers with damage far beyond
             // their health. The success panel comes up after a delay, so time has to pass before
             // Enter has a button to act on.
             for (SceneObject* s : living_soldiers())
                 s->get_component<EnemyDamage>()->apply_damage(1e4f, false);
             step_seconds(1.5);
             ASSERT_TRUE(active("level_success_panel/window/next"));
             press(Key::Enter);
         },
         [this] {
             EXPECT_EQ(GameManager::level_no, 4);
             EXPECT_TRUE(GameManager1::make_weapon_selection) << "through the mission selection";
             EXPECT_TRUE(active("loading_panel"));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        // A new level for each case, so a crouch, a pause or a spent clip does not carry over into
        // the next one.
        quiet_mission();
        start_position = player().position();
        start_yaw = controller().yaw();
        prefs().set_int("air_strike_count", 2);
        prefs().set_int("medic_pack_count", 2);
        // The two counts were stored after the scene had loaded, so the store has to be told to
        // work out its values again before a key spends from them.
        find("store_items")->send_message("calculate_variable_values");
        start_air_strikes = 2;
        start_med_kits = 2;
        step();
        c.act();
        c.check();
    }
}

}  // namespace
}  // namespace holdout::test
