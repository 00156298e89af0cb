// The aiming aids: automatic fire under the crosshair, the zoom dial, and the desktop drag aid.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

#include "hud/crosshair_cue.h"
#include "level/make_cross_hair_red.h"
#include "level/nl_drag_object.h"
#include "level/radial_slider_zoom.h"
#include "level_fixture.h"
#include "platform/engine/ui/canvas.h"
#include "platform/engine/ui/rect_transform.h"
#include "platform/engine/ui/ui_tree.h"
#include "platform/shooter/player_controller.h"
#include "platform/shooter/weapon_manager.h"

namespace holdout::test {
namespace {

using ::testing::ElementsAre;
using ::testing::FloatEq;
using ::testing::IsEmpty;

// Builds small scenes and feeds them input to check three aids: automatic fire with its crosshair
// colour and shape, a dial that turns vertical drags into zoom values, and an object carried by
// the mouse. Each fixture registers a scene builder that wires the component and keeps references
// to it, then loads the scene; the tests change input or fields, step whole frames and read the
// result. Message recorders stand on the player and gun of the dial scene, so what the dial sends
// can be read back in order.
constexpr Color kRed{1.f, 0.f, 0.f, 1.f};
constexpr Color kWhite{1.f, 1.f, 1.f, 1.f};
// Neither red nor white, so a crosshair that was never written to can be told from one set back to
// plain.
constexpr Color kUntouched{0.f, 1.f, 0.f, 1.f};

enum class Target { Enemy, Wall, Nothing };

// The defaults describe a gun over an enemy with automatic fire on, so load({}) gives that scene.
// The case tables fill the fields by position: target, knife, auto_shoot.
struct CrossHairScene {
    Target target = Target::Enemy;
    bool knife = false;
    bool auto_shoot = true;
};

class MakeCrossHairRedTest : public LevelTest {
  protected:
    // The player on the ground at the origin looking along +z, with one weapon in hand and
    // something 2 m ahead of the eye.
    void load(CrossHairScene shape) {
        // The shape is captured by value, so the builder does not depend on the caller's argument
        // when the scene is built.
        world().scenes().register_scene("aim", [this, shape](Scene& scene) {
            SceneObject& ground = scene.create_object("ground");
            ground.set_layer(layers::kGround);
            // The box is 1 unit high, so a centre at -0.5 puts its top face at y = 0, where the
            // player stands.
            ground.set_position({0.f, -0.5f, 0.f});
            ground.add_component<BoxCollider>().size = {200.f, 1.f, 200.f};

            SceneObject& player = scene.create_object("player");
            player.set_tag("Player");
            SceneObject& eye = scene.create_object("eye", &player);
            eye.set_tag("MainCamera");
            eye.set_local_position({0.f, PlayerController::kEyeHeight, 0.f});
            eye.add_component<Camera>();
            auto& weapon = scene.create_object("weapon", &eye).add_component<Weapon>();
            weapon.owned = true;
            weapon.tracers = false;
            weapon.stats.knife = shape.knife;
            weapon.stats.fire_interval = 0.f;  // every request that can shoot does
            // Far more rounds than the frames a test steps, so an unchanged count means that
            // nothing was fired, not that the clip ran out.
            weapon.stats.clip_size = 1000;
            // Without spread or recoil the shots go where the eye looks and the aim does not drift
            // off the target between frames.
            weapon.stats.spread_degrees = 0.f;
            weapon.stats.recoil_degrees = 0.f;
            player.add_component<PlayerController>();
            player.add_component<WeaponManager>().weapons = {Ref<Weapon>(&weapon)};
            auto& aim = player.add_component<MakeCrossHairRed>();
            aim.IsAutoShootAllowed = shape.auto_shoot;
            // The ground is not in the mask, so only enemies and obstacles can count as being
            // under the crosshair.
            aim.layerMask = layer_bit(layers::kEnemy) | layer_bit(layers::kObstacle);
            auto& cross_hair = scene.create_object("cross_hair").add_component<Image>();
            cross_hair.color = kUntouched;
            aim._CrossHairImage = &cross_hair;
            auto& cue = scene.create_object("cue").add_component<CrosshairCue>();
            cue.aim = &aim;
            // The ring is the object that carries the crosshair image. The cue hides that object,
            // while the tests still read the colour from its image.
            cue.ring = ObjectRef(&cross_hair.object());
            cue.brackets = ObjectRef(&scene.create_object("brackets"));

            if (shape.target != Target::Nothing) {
                SceneObject& target = scene.create_object("target");
                target.set_position({0.f, 0.f, 2.f});
                SceneObject& part = scene.create_object("body", &target);
                part.set_local_position({0.f, 1.5f, 0.f});
                // Centred at y = 1.5 and 3 high, the box reaches from the ground to y = 3. It is
                // 0.5 deep, so its near face is at z = 1.75.
                part.add_component<BoxCollider>().size = {1.f, 3.f, 0.5f};
                if (shape.target == Target::Enemy) {
                    // The tag and the hit points sit on the root, while the collider and the layer
                    // sit on its child. What the aim ray meets is therefore the child, one level
                    // below the tag.
                    target.set_tag("Flesh");
                    // Enough hit points that the target outlives the shots fired during a test.
                    target.add_component<EnemyDamage>().hit_points = 1e9f;
                    part.set_layer(layers::kEnemy);
                } else {
                    part.set_layer(layers::kObstacle);
                }
            }
            // The references are filled in while the scene is built, so the accessors below work
            // only after load().
            aim_ = &aim;
            weapon_ = &weapon;
            cross_hair_ = &cross_hair;
        });
        // A failed ASSERT leaves this function only; the calling test goes on.
        ASSERT_TRUE(world().scenes().load("aim"));
    }
    Color colour() { return cross_hair_->color; }
    // Answers from the brackets alone, but also checks that the ring is in the opposite state, so
    // a call can fail the test whatever the caller does with the result.
    bool shape_says_on_target() {
        const bool brackets = world().scenes().active_scene()->find("brackets")->active_self();
        EXPECT_NE(brackets, cross_hair_->object().active_self()) << "the ring or the brackets, never both";
        return brackets;
    }
    // Gives 0 for a wall or an empty scene, where there is no EnemyDamage to read. There the
    // before and after values match trivially, and the ammunition count carries the check.
    float target_hit_points() {
        SceneObject* t = world().scenes().active_scene()->find("target");
        auto* d = t ? t->get_component<EnemyDamage>() : nullptr;
        return d ? d->hit_points : 0.f;
    }

    Ref<MakeCrossHairRed> aim_;
    Ref<Weapon> weapon_;
    Ref<Image> cross_hair_;
};

struct AimCase {
    const char* name;
    CrossHairScene shape;
    Color colour;
    bool fires;

    // GoogleTest finds this by argument lookup and prints the case name in a failure in place of
    // the raw bytes of the struct.
    friend void PrintTo(const AimCase& c, std::ostream* os) { *os << c.name; }
};

// The base already is a test fixture, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class AutoFireTest : public MakeCrossHairRedTest, public ::testing::WithParamInterface<AimCase> {};

TEST_P(AutoFireTest, TheCrosshairShowsWhatIsUnderItAndFiresOnlyAtEnemiesWithAGun) {
    const AimCase& c = GetParam();
    load(c.shape);
    // The counts are read after one full frame, so whatever start-up does stays out of the
    // comparison over the five frames that follow.
    step();
    int ammo = weapon_->ammo_in_clip();
    float hit_points = target_hit_points();
    step(5);
    EXPECT_EQ(colour(), c.colour);
    // Red is told by shape too: the ring gives way to the brackets exactly while it is red.
    EXPECT_EQ(shape_says_on_target(), c.colour == kRed);
    if (c.fires) {
        EXPECT_EQ(weapon_->ammo_in_clip(), ammo - 5) << "one fire request in every frame";
    } else {
        EXPECT_EQ(weapon_->ammo_in_clip(), ammo);
        EXPECT_EQ(target_hit_points(), hit_points) << "nothing was fired at the target";
    }
}

// The knife over an enemy gives white, not red: the colour tells whether a shot would be fired,
// not merely what is in view. With automatic fire off the crosshair is not written to at all and
// keeps its starting green.
INSTANTIATE_TEST_SUITE_P(
    Targets, AutoFireTest,
    ::testing::Values(AimCase{"rifle_over_an_enemy", {Target::Enemy, false, true}, kRed, true},
                      AimCase{"knife_over_an_enemy", {Target::Enemy, true, true}, kWhite, false},
                      AimCase{"rifle_over_a_wall", {Target::Wall, false, true}, kWhite, false},
                      AimCase{"nothing_under_the_crosshair", {Target::Nothing, false, true}, kWhite, false},
                      AimCase{"automatic_fire_off", {Target::Enemy, false, false}, kUntouched, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MakeCrossHairRedTest, TheAimingPointIsTheScreenCentreInWholePixels) {
    // Odd sizes make the halves 540.5 and 360.5, so the expected 540 and 360 show that the
    // fraction is dropped, not rounded up.
    world().input().set_screen_size({1081.f, 721.f});
    load({});
    step();
    EXPECT_EQ(aim_->screen_width_mid, 540.f);
    EXPECT_EQ(aim_->screen_height_mid, 360.f);
}

TEST_F(MakeCrossHairRedTest, SwitchingAutomaticFireOnLaterTurnsTheCrosshairRed) {
    load({Target::Enemy, false, false});
    // Frames with the switch off must leave the colour alone. One frame after it goes on is
    // enough, so the flag is read while running and not just at the start.
    step(3);
    EXPECT_EQ(colour(), kUntouched);
    aim_->IsAutoShootAllowed = true;
    step();
    EXPECT_EQ(colour(), kRed);
}

// Once red, the crosshair must not stay red when what made it so is gone.
enum class RedEnds { SoldierGone, AutomaticFireOff };

class CrosshairAfterTheSoldierTest : public MakeCrossHairRedTest,
                                     public ::testing::WithParamInterface<RedEnds> {};

// Each way out removes one condition and leaves the other standing: either the target is hidden
// with automatic fire still on, or the flag is cleared with the target still in front. Unlike the
// automatic_fire_off case above, where a crosshair that never was red stays untouched, one that
// has been red goes back to white.
TEST_P(CrosshairAfterTheSoldierTest, ThePlainCrosshairComesBack) {
    load({Target::Enemy, false, true});
    step();
    // Without having been red first, a white crosshair later would prove nothing.
    ASSERT_EQ(colour(), kRed);
    if (GetParam() == RedEnds::SoldierGone)
        world().scenes().active_scene()->find("target")->set_active(false);
    else
        aim_->IsAutoShootAllowed = false;
    int ammo = weapon_->ammo_in_clip();
    step(2);
    EXPECT_EQ(colour(), kWhite);
    EXPECT_FALSE(shape_says_on_target()) << "the ring is back in place of the brackets";
    EXPECT_EQ(weapon_->ammo_in_clip(), ammo) << "and nothing more is fired";
}

INSTANTIATE_TEST_SUITE_P(Ways, CrosshairAfterTheSoldierTest,
                         ::testing::Values(RedEnds::SoldierGone, RedEnds::AutomaticFireOff),
                         [](const auto& info) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names.
                             return info.param == RedEnds::SoldierGone ? "soldier_gone"
                                                                       : "automatic_fire_off";
                         });

class RadialSliderZoomTest : public LevelTest {
  protected:
    // A 200 x 200 dial in the middle of a 1280 x 720 screen, so its centre is 360 px up.
    void SetUp() override {
        LevelTest::SetUp();
        world().scenes().register_scene("dial", [this](Scene& scene) {
            SceneObject& player = scene.create_object("player");
            player.set_tag("Player");
            // The recorder stands in for whatever on the player would answer these two messages:
            // one marks the start of a dial gesture, the other its end.
            player.add_component<MessageRecorder>(std::vector<std::string>{"do_not_move", "now_move"});
            SceneObject& gun = scene.create_object("gun");
            gun.set_tag("gun");
            gun.add_component<MessageRecorder>(std::vector<std::string>{"fov_radial_slider_value"});

            SceneObject& canvas = scene.create_object("hud");
            canvas.add_component<Canvas>();
            SceneObject& dial = scene.create_object("dial", &canvas);
            // On the screen the dial covers x from 540 to 740 and y from 260 to 460, which decides
            // which touches in the tests below begin on it.
            dial.add_component<RectTransform>().place(anchor::center, {0.f, 0.f}, {200.f, 200.f});
            dial.add_component<Image>();
            auto& slider = dial.add_component<radial_slider_zoom>();
            SceneObject& bar = scene.create_object("bar", &dial);
            bar.add_component<RectTransform>().stretch();
            auto& fill = bar.add_component<Image>();
            // The bar is stretched over the whole dial. If it took part in ray casts, it could be
            // hit in place of the dial underneath.
            fill.raycast_target = false;
            fill.fill_amount = kStartFill;
            SceneObject& knob = scene.create_object("knob", &dial);
            knob.add_component<RectTransform>().place(anchor::top, {0.f, 0.f}, {40.f, 40.f});
            slider._bar = &fill;
            slider.button = knob;
            slider_ = &slider;
        });
        ASSERT_TRUE(world().scenes().load("dial"));
        step();
    }

    // Out of reach of the dial, whose largest fill stays below 155 / 360, about 0.43. A fill still
    // at 0.9 therefore means that no value was applied.
    static constexpr float kStartFill = 0.9f;
    radial_slider_zoom& slider() { return *slider_.get(); }
    float fill() { return slider()._bar->fill_amount; }
    Quat knob() { return slider().button->local_rotation(); }
    std::vector<float> zoom_values() { return recorder("gun").args<float>("fov_radial_slider_value"); }
    MessageRecorder& player_messages() { return recorder("player"); }

    // The helpers use finger id 3 at x = 640 throughout, change only the height, and step one
    // frame so that the dial sees each event by itself.
    void finger_down(float y) {
        world().input().touch_down(3, {640.f, y});
        step();
    }
    void finger_to(float y) {
        world().input().touch_move(3, {640.f, y});
        step();
    }
    void finger_up(float y) {
        world().input().touch_up(3, {640.f, y});
        step();
    }
    // A value of 100 would span 155 degrees of the full circle. For 50 the fill is 0.5 * 155 /
    // 360, about 0.2153, and the knob turns by -77.5 degrees. The turn is about z alone, so
    // comparing z and w of the quaternion is enough.
    void expect_arc_at(float value) {
        float f = value / 100.f * 155.f / 360.f;
        EXPECT_FLOAT_EQ(fill(), f);
        Quat expected = Quat::euler(0.f, 0.f, -360.f * f);
        EXPECT_NEAR(knob().z, expected.z, 1e-6f);
        EXPECT_NEAR(knob().w, expected.w, 1e-6f);
    }

    Ref<radial_slider_zoom> slider_;
};

struct DialValueCase {
    float value;
    bool moves;

    friend void PrintTo(const DialValueCase& c, std::ostream* os) { *os << c.value; }
};

class DialValueTest : public RadialSliderZoomTest, public ::testing::WithParamInterface<DialValueCase> {};

TEST_P(DialValueTest, ValuesFromZeroToBelowAHundredTurnTheArcAndKnob) {
    const DialValueCase& c = GetParam();
    slider().value_change(c.value);
    if (c.moves) {
        expect_arc_at(c.value);
    } else {
        EXPECT_EQ(fill(), kStartFill);
        EXPECT_EQ(knob(), Quat::identity());
    }
}

// The range includes 0 and leaves out 100: 99.9 still turns the dial, while 100 is ignored and not
// clamped. Zero counts as a move because the fill drops from its starting 0.9 to 0.
INSTANTIATE_TEST_SUITE_P(Values, DialValueTest,
                         ::testing::Values(DialValueCase{0.f, true}, DialValueCase{50.f, true},
                                           DialValueCase{99.9f, true}, DialValueCase{100.f, false},
                                           DialValueCase{-0.5f, false}, DialValueCase{250.f, false}));

TEST_F(RadialSliderZoomTest, ADownwardDragZoomsInAndAnUpwardDragSendsNegativeValues) {
    finger_down(360.f);
    EXPECT_THAT(player_messages().args<int>("do_not_move"), ElementsAre(3));
    EXPECT_EQ(slider().slider_finger_id, 3);
    EXPECT_EQ(slider().start_pos_val, 360.f);

    // The value is the distance below the starting height, with 360 px worth 100: at y = 270 it is
    // 90 / 360, or 25. The first entry repeats the starting height and still sends a 0. The last
    // two heights lie below the dial's edge at 260, so a drag goes on once it has begun on the
    // dial.
    for (float y : {360.f, 270.f, 180.f, 90.f}) finger_to(y);
    EXPECT_THAT(zoom_values(), ElementsAre(0.f, 25.f, 50.f, 75.f));
    expect_arc_at(75.f);
    EXPECT_EQ(slider().final_change, 270.f);

    finger_to(0.f);
    EXPECT_EQ(zoom_values().back(), 100.f);
    expect_arc_at(75.f);  // exactly 100 leaves the arc where it was
    // 72 px above the start gives -72 / 360, or -20. It goes to the gun unclamped, while
    // value_change leaves the arc alone for negative input.
    finger_to(432.f);
    EXPECT_THAT(zoom_values().back(), FloatEq(-20.f)) << "sent although the dial does not move";
    expect_arc_at(75.f);

    finger_up(432.f);
    EXPECT_EQ(player_messages().count("now_move"), 1);
    EXPECT_FALSE(slider().can_save_value);
    EXPECT_EQ(slider().slider_finger_id, -1);
}

TEST_F(RadialSliderZoomTest, LaterDragsAreMeasuredFromTheHeightOfTheFirst) {
    finger_down(360.f);
    finger_to(300.f);
    finger_up(300.f);
    finger_down(440.f);
    EXPECT_EQ(slider().start_pos_val, 360.f);
    // Measured from the first touch at 360 this is 180 / 360, or 50. Measured from the second at
    // 440 it would be 260 px, about 72.
    finger_to(180.f);
    EXPECT_EQ(zoom_values().back(), 50.f);
}

TEST_F(RadialSliderZoomTest, ATouchOutsideTheDialIsIgnored) {
    // 160 px under the lower edge of the dial. The drag after it shows that movement alone does
    // not start a gesture either.
    finger_down(100.f);
    finger_to(50.f);
    EXPECT_FALSE(slider().can_save_value);
    EXPECT_THAT(zoom_values(), IsEmpty());
    EXPECT_THAT(player_messages().heard, IsEmpty());
}

TEST_F(RadialSliderZoomTest, TrackingEndsWhenNoFingerIsLeft) {
    // Called directly, with no finger or button down in the input, so the next frame finds nothing
    // to follow and has to end the gesture by itself.
    slider().on_pointer_down({});
    step();
    EXPECT_FALSE(slider().can_save_value);
    EXPECT_EQ(player_messages().count("now_move"), 1);
}

TEST_F(RadialSliderZoomTest, TheLeftMouseButtonWorksTheDialInADesktopWindow) {
    Input& input = world().input();
    input.mouse_move({640.f, 360.f});
    input.mouse_button_event(MouseButton::Left, true);
    step();
    // The mouse arrives as id -1, the value slider_finger_id also holds at rest. That is why
    // can_save_value, not the id, shows whether the dial is being worked.
    EXPECT_THAT(player_messages().args<int>("do_not_move"), ElementsAre(-1));
    input.mouse_move({640.f, 180.f});
    step();
    EXPECT_THAT(zoom_values(), ElementsAre(50.f));
    expect_arc_at(50.f);
    step();
    EXPECT_THAT(zoom_values(), ElementsAre(50.f)) << "a held, unmoved button sends nothing";
    input.mouse_button_event(MouseButton::Left, false);
    step();
    EXPECT_EQ(player_messages().count("now_move"), 1);
    EXPECT_FALSE(slider().can_save_value);
}

TEST_F(RadialSliderZoomTest, WithoutAGunTheDialStillTurns) {
    world().scenes().active_scene()->find("gun")->destroy();
    // A frame passes before the drag, so that the gun is gone when the dial has a value to send.
    step();
    finger_down(360.f);
    finger_to(180.f);
    expect_arc_at(50.f);
}

class DragObjectTest : public LevelTest {
  protected:
    void SetUp() override {
        LevelTest::SetUp();
        world().scenes().register_scene("drag", [this](Scene& scene) {
            SceneObject& camera = scene.create_object("camera");
            camera.set_tag("MainCamera");
            camera.add_component<Camera>();
            SceneObject& crate = scene.create_object("crate");
            crate.set_position({0.f, 0.f, 10.f});
            crate.add_component<BoxCollider>();
            crate.add_component<Rigidbody>();
            drag_ = &crate.add_component<Nl_DragObject>();
            crate_ = crate;
        });
        ASSERT_TRUE(world().scenes().load("drag"));
        // The centre of the screen. The crate lies straight ahead of the camera, so the cursor
        // starts over it.
        world().input().mouse_move({640.f, 360.f});
    }
    Rigidbody& body() { return *crate_->get_component<Rigidbody>(); }

    Ref<Nl_DragObject> drag_;
    ObjectRef crate_;
};

TEST_F(DragObjectTest, TheModifierAndRightButtonOverTheObjectPickItUpAndCarryIt) {
    Input& input = world().input();
    input.key_event(drag_->modifier, true);
    input.mouse_button_event(MouseButton::Right, true);
    step();
    ASSERT_TRUE(drag_->isTaken);
    EXPECT_FALSE(body().use_gravity);
    EXPECT_TRUE(body().freeze_rotation);
    EXPECT_EQ(body().velocity, Vec3{});
    // The depth at pick-up, 10 units from the camera at the origin. Carrying keeps it, as the
    // unchanged z further down shows.
    EXPECT_NEAR(drag_->distanceZ, 10.f, 1e-4f);

    input.mouse_move({740.f, 360.f});
    step();
    // 100 px right of the centre of a 1280 px wide, 60 degree view, 10 units away.
    float expected_x = 10.f * (100.f / 640.f) * std::tan(30.f * kDegToRad) * (1280.f / 720.f);
    // About 1.604 units: tan 30 is half the view height at unit depth, the aspect ratio turns that
    // into half the width, and 100 / 640 is the share of it the cursor moved.
    EXPECT_NEAR(crate_->position().x, expected_x, 1e-3f);
    EXPECT_NEAR(crate_->position().z, 10.f, 1e-3f);

    // Only the button is let go and the modifier stays down, so the button alone is enough to drop
    // the object and restore its gravity and rotation.
    input.mouse_button_event(MouseButton::Right, false);
    step();
    EXPECT_FALSE(drag_->isTaken);
    EXPECT_TRUE(body().use_gravity);
    EXPECT_FALSE(body().freeze_rotation);
}

TEST_F(DragObjectTest, WithoutTheModifierNothingIsPickedUp) {
    world().input().mouse_button_event(MouseButton::Right, true);
    step();
    EXPECT_FALSE(drag_->isTaken);
    EXPECT_TRUE(body().use_gravity);
}

TEST_F(DragObjectTest, AHeldObjectTurnsAboutItsOwnUpAxisWithTheModifierAndTheKeys) {
    Input& input = world().input();
    input.key_event(drag_->modifier, true);
    input.mouse_button_event(MouseButton::Right, true);
    step();
    input.key_event(Key::D, true);
    step(30);
    Vec3 forward = crate_->forward();
    float yaw = std::atan2(forward.x, forward.z) / kDegToRad;
    // 100 degrees a second for half a second is 50. One frame turns it by 1.67 degrees, more than
    // the tolerance, so the count of turning frames must be exact.
    EXPECT_NEAR(yaw, 100.f * 30.f / 60.f, 0.5f);
}

}  // namespace
}  // namespace holdout::test
