// The small self-contained behaviours that scenes attach to their objects.

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "level/destroy_after.h"
#include "level/disbale_parent.h"
#include "level/edge_climb_trigger_activate.h"
#include "level/hud_fps.h"
#include "level/infinite_object.h"
#include "level/look_at_player.h"
#include "level/remove_parent.h"
#include "level/rotate.h"
#include "level/rotate_about_z.h"
#include "level/scifi_crate.h"
#include "level/texture_no.h"
#include "message_recorder.h"
#include "platform/engine/audio_source.h"
#include "platform/engine/engine_fixture.h"
#include "platform/engine/log.h"
#include "platform/engine/ui/graphic.h"

namespace holdout::test {
namespace {

class SceneUtilitiesTest : public EngineTest {
  protected:
    void SetUp() override { empty_scene(); }

    // A new object may not be alive yet, depending on the state of the scene, and bring_to_life is
    // called only in that case. The component added afterwards then joins a living object. With no
    // parent the object becomes a root.
    SceneObject& live(const std::string& name, SceneObject* parent = nullptr) {
        SceneObject& o = active_scene().create_object(name, parent);
        if (!o.is_alive()) o.bring_to_life();
        return o;
    }
};

// The angle of `q` about `axis` in degrees, for a rotation about that axis alone.
float degrees_about(Quat q, Vec3 axis) {
    // For a turn about a unit axis, the dot product is the sine of half the angle, with its sign,
    // and w is the cosine. A 90 degree turn about y has y = w = 0.7071, so atan2 gives 45 degrees,
    // which is doubled.
    const float s = q.x * axis.x + q.y * axis.y + q.z * axis.z;
    return 2.f * std::atan2(s, q.w) / kDegToRad;
}

struct SpinCase {
    const char* code;
    Vec3 axis;
    double frame_seconds;
    int frames;
    float degrees;  // about `axis` afterwards
};

TEST_F(SceneUtilitiesTest, RotateTurnsByItsAxisCode) {
    // "y" turns 10 degrees a frame, so 3 frames make 30 at either frame rate. "x" turns 10 degrees
    // a second: 6 frames at 60 a second and 3 at 30 are both 0.1 s and give 1 degree. A minus sign
    // reverses the direction.
    const SpinCase cases[] = {
        // "y" counts frames, whatever their length.
        {"y", {0, 1, 0}, 1.0 / 60.0, 3, 30.f},
        {"y", {0, 1, 0}, 1.0 / 30.0, 3, 30.f},
        // The others count seconds.
        {"x", {1, 0, 0}, 1.0 / 60.0, 6, 1.f},
        {"x", {1, 0, 0}, 1.0 / 30.0, 3, 1.f},
        {"z", {0, 0, 1}, 1.0 / 60.0, 6, 1.f},
        {"-x", {1, 0, 0}, 1.0 / 60.0, 6, -1.f},
        {"-z", {0, 0, 1}, 1.0 / 60.0, 6, -1.f},
    };
    for (const SpinCase& c : cases) {
        SCOPED_TRACE(std::string(c.code) + " at " + std::to_string(1.0 / c.frame_seconds) + " fps");
        SceneObject& spinner = live(std::string("spinner_") + c.code);
        spinner.add_component<rotate>().rotate_along = c.code;
        step(1, c.frame_seconds);  // its first run
        // Clears whatever the first frame turned, so that only the counted frames are measured.
        spinner.set_local_rotation({});
        step(c.frames, c.frame_seconds);
        EXPECT_NEAR(degrees_about(spinner.local_rotation(), c.axis), c.degrees, 1e-3f);
        // The frame after destroy lets the removal finish before the next row makes its spinner,
        // which may have the same name.
        spinner.destroy();
        step();
    }
}

TEST_F(SceneUtilitiesTest, AMisspeltAxisWarnsEveryFrameAndDoesNotTurn) {
    LogCapture logs;
    SceneObject& spinner = live("fan");
    // The codes are case-sensitive, so a capital "Y" matches none of them.
    spinner.add_component<rotate>().rotate_along = "Y";
    step(4);
    EXPECT_EQ(logs.count("please! check your cordinate for rotating for fan"), 4);
    EXPECT_EQ(spinner.local_rotation(), Quat{});
}

TEST_F(SceneUtilitiesTest, FastSpinnerTurnsAThousandDegreesASecondAboutZ) {
    SceneObject& spinner = live("rotor");
    spinner.add_component<Rotate>();
    step();
    spinner.set_local_rotation({});
    step(6);  // a tenth of a second: 100 degrees
    EXPECT_NEAR(degrees_about(spinner.local_rotation(), {0, 0, 1}), 100.f, 1e-2f);
}

TEST_F(SceneUtilitiesTest, LookAtPlayerTurnsATenthOfTheWayEachFrame) {
    SceneObject& player = live("player");
    player.set_tag("Player");
    player.set_position({10.f, 0.f, 0.f});  // along +x: a quarter turn about y
    SceneObject& sign = live("sign");
    sign.add_component<look_at_player>();
    step();
    const float first = degrees_about(sign.rotation(), {0, 1, 0});
    // A tenth of the 90 degrees still to go. The next frame would add a tenth of the remaining 81,
    // and so on, so the sign slows down as it nears the player.
    EXPECT_NEAR(first, 9.f, 0.05f);
    // After 81 frames in all, 90 times 0.9 to the power 81 is left, about 0.02 degrees, which is
    // within the tolerance.
    step(80);
    EXPECT_NEAR(degrees_about(sign.rotation(), {0, 1, 0}), 90.f, 0.05f);
}

TEST_F(SceneUtilitiesTest, LookAtPlayerWithoutAPlayerKeepsItsRotation) {
    SceneObject& sign = live("sign");
    const Quat turned = Quat::axis_angle({0, 1, 0}, 30.f);
    sign.set_rotation(turned);
    sign.add_component<look_at_player>();
    step(5);
    EXPECT_EQ(sign.rotation(), turned);
    // A player that was found and then removed is no target either.
    SceneObject& player = live("player");
    player.set_tag("Player");
    SceneObject& late = live("late_sign");
    late.set_rotation(turned);
    late.add_component<look_at_player>();
    // The player exists during this frame, so the sign can find it before it is destroyed.
    step();
    player.destroy();
    step();
    // Read only after the player has gone, so any turn made while it was there does not count.
    const Quat before = late.rotation();
    step(5);
    EXPECT_EQ(late.rotation(), before);
}

TEST_F(SceneUtilitiesTest, DestroyAfterRemovesItsObjectAfterItsTime) {
    SceneObject& shell = live("shell");
    shell.add_component<destroy_after>().destroy_time = 2;
    ObjectRef ref(&shell);
    // 1.9 s and then 2.1 s enclose the 2 s limit, so removal that is too early or too late fails.
    step_seconds(1.9);
    EXPECT_TRUE(ref.exists());
    step_seconds(0.2);
    EXPECT_FALSE(ref.exists());
}

// The parent is moved and turned first, because with a parent at the origin local and world values
// would be equal. The child at local (1, 0, 0) stands at (5, 1, -3) in the world; clearing the
// parent while keeping the local values would put it at (1, 0, 0).
template <typename Detacher>
void expect_detached_in_place(SceneObject& parent, SceneObject& child, const std::function<void()>& step) {
    parent.set_position({5.f, 1.f, -2.f});
    parent.set_rotation(Quat::axis_angle({0, 1, 0}, 90.f));
    child.set_local_position({1.f, 0.f, 0.f});
    // Noted before the component is added, in case it detaches the child at once.
    const Vec3 where = child.position();
    const Quat facing = child.rotation();
    child.add_component<Detacher>();
    step();
    EXPECT_EQ(child.parent(), nullptr);
    EXPECT_NEAR(distance(child.position(), where), 0.f, 1e-5f);
    // A quaternion and its negative describe the same rotation, so a dot product of 1 or of -1
    // means the facing is unchanged.
    EXPECT_NEAR(std::fabs(dot(child.rotation(), facing)), 1.f, 1e-5f);
}

TEST_F(SceneUtilitiesTest, RemoveParentAndDisbaleParentDetachKeepingTheWorldPlace) {
    {
        SCOPED_TRACE("remove_parent");
        SceneObject& parent = live("a");
        // The helper is a free function and cannot reach the fixture's step, so it is handed in as
        // a callable.
        expect_detached_in_place<remove_parent>(parent, live("a_child", &parent), [this] { step(); });
    }
    {
        SCOPED_TRACE("disbale_parent");
        SceneObject& parent = live("b");
        expect_detached_in_place<disbale_parent>(parent, live("b_child", &parent), [this] { step(); });
    }
}

TEST_F(SceneUtilitiesTest, OnlyTheFirstInfiniteObjectSurvivesLaterScenes) {
    auto scene_with_keeper = [](const std::string& name) {
        return [name](Scene& scene) { scene.create_object(name).add_component<infinite_object>(); };
    };
    load_scene("first", scene_with_keeper("keeper_1"));
    step();
    load_scene("second", scene_with_keeper("keeper_2"));
    step();
    // The first keeper has to outlive the load of a second scene, which it does in the persistent
    // scene, while the second keeper is gone from its own scene after one frame.
    EXPECT_NE(scenes().persistent_scene().find("keeper_1"), nullptr);
    EXPECT_EQ(active_scene().find("keeper_2"), nullptr);
    EXPECT_TRUE(infinite_object::objCreated);
}

TEST_F(SceneUtilitiesTest, CrateSwitchesOnItsContentsAndItsSound) {
    SceneObject& crate = live("crate");
    ScifiCrate& box = crate.add_component<ScifiCrate>();
    AudioSource& sound = crate.add_component<AudioSource>();
    // Switched off beforehand, so that finding it enabled later can only be the work of playSound.
    sound.set_enabled(false);
    for (const char* name : {"medkit", "ammo"}) {
        SceneObject& inside = live(name, &crate);
        inside.set_active(false);
        box.objs.emplace_back(&inside);
    }
    // OnThem has to pass over the empty reference and still finish.
    box.objs.emplace_back();  // a slot the scene left empty
    crate.send_message("OnThem");
    EXPECT_TRUE(crate.child("medkit")->active_self());
    EXPECT_TRUE(crate.child("ammo")->active_self());
    crate.send_message("playSound");
    EXPECT_TRUE(sound.enabled());
}

TEST_F(SceneUtilitiesTest, EnteringTheTriggerArmsTheOtherOne) {
    SceneObject& edge = live("edge");
    edge.add_component<BoxCollider>().is_trigger = true;
    SceneObject& climb = live("climb");
    // Five units up, out of the climber's reach, so the second trigger cannot have been touched
    // itself when it is found enabled.
    climb.set_position({0.f, 5.f, 0.f});
    BoxCollider& armed = climb.add_component<BoxCollider>();
    armed.is_trigger = true;
    armed.set_enabled(false);
    edge.add_component<EdgeClimbTriggerActivate>().triggerToActivate = Ref<BoxCollider>(&armed);
    SceneObject& climber = live("climber");
    climber.set_position({0.f, 0.f, 10.f});
    climber.add_component<SphereCollider>().radius = 0.3f;
    // The climber, with a radius of 0.3, is still 10 units from the edge. These frames show that
    // the trigger stays unarmed without contact.
    step(2);
    EXPECT_FALSE(armed.enabled());
    climber.set_position({0.f, 0.f, 0.f});
    step(2);
    EXPECT_TRUE(armed.enabled());
}

TEST_F(SceneUtilitiesTest, TextureNumberGoesOnAsChangeTexWithARequiredReceiver) {
    SceneObject& receiver = live("wall");
    MessageRecorder& heard = receiver.add_component<MessageRecorder>();
    SceneObject& relay = live("relay");
    relay.add_component<texture_no>().obj = ObjectRef(&receiver);
    relay.send_message("texture_is", 3);
    EXPECT_EQ(heard.args<int>("change_tex"), std::vector<int>{3});
    // Exactly one message arrived, so the relay does not also pass on "texture_is" under its own
    // name.
    EXPECT_EQ(heard.heard.size(), 1u);

    // Has no component that could take the message, which is what makes the send log an error.
    SceneObject& deaf = live("deaf");
    relay.get_component<texture_no>()->obj = ObjectRef(&deaf);
    LogCapture logs;
    relay.send_message("texture_is", 4);
    EXPECT_TRUE(logs.contains("SendMessage change_tex has no receiver!"));
}

struct FpsCase {
    double frame_seconds;
    const char* text;
    Color color;
};

class FrameRateTest : public SceneUtilitiesTest {
  protected:
    // The build kind is set and the Text added before HUDFPS, so both are in place when that
    // component starts.
    Text& fps_label(bool development) {
        world().set_development_build(development);
        SceneObject& o = live("fps");
        Text& label = o.add_component<Text>();
        o.add_component<HUDFPS>();
        return label;
    }
};

TEST_F(FrameRateTest, ShowsTheRateOnceAnIntervalInItsColour) {
    // One rate for each colour: green at 60, yellow at 20 and red at 5.
    const FpsCase cases[] = {
        {1.0 / 60.0, "60.00 FPS", Color{0.f, 1.f, 0.f, 1.f}},
        {1.0 / 20.0, "20.00 FPS", Color{1.f, 0.92156863f, 0.015686275f, 1.f}},
        {1.0 / 5.0, "5.00 FPS", Color{1.f, 0.f, 0.f, 1.f}},
    };
    for (const FpsCase& c : cases) {
        SCOPED_TRACE(c.text);
        Text& label = fps_label(true);
        // Rounded because 1 divided by 1/60 may come out just under 60, and cutting it off would
        // lose a frame.
        const int per_second = static_cast<int>(std::lround(1.0 / c.frame_seconds));
        // At 60 a second this is 58 frames, or 0.97 s, and the label is still blank. Three more
        // make 61 frames, or 1.02 s, so the first interval has to end between the two.
        step(per_second - 2, c.frame_seconds);
        EXPECT_EQ(label.text, "");
        step(3, c.frame_seconds);
        EXPECT_EQ(label.text, c.text);
        EXPECT_EQ(label.color, c.color);
        EXPECT_TRUE(label.enabled());
        label.object().destroy();
        step(1, c.frame_seconds);
    }
}

TEST_F(FrameRateTest, AZeroLengthFrameIsLeftOut) {
    Text& label = fps_label(true);
    HUDFPS& meter = *label.object().get_component<HUDFPS>();
    step(10);
    const double frames = meter.frames;
    // A rate worked out by dividing by a frame time of 0 would be infinite or not a number and
    // would spoil the running sum for good, hence the check on accum.
    step(5, 0.0);
    EXPECT_EQ(meter.frames, frames);
    EXPECT_TRUE(std::isfinite(meter.accum));
    // With the ten frames before, 70 real frames have passed, enough for an interval; an exact
    // 60.00 shows that the empty frames did not shift the average.
    step(60);
    EXPECT_EQ(label.text, "60.00 FPS");
}

TEST_F(FrameRateTest, NothingIsCountedWhileTheClockIsPaused) {
    Text& label = fps_label(true);
    HUDFPS& meter = *label.object().get_component<HUDFPS>();
    step();
    const double counted = meter.frames;
    world().clock().set_time_scale(0.f);
    // 120 frames are 2 s of real time, twice the interval, so a meter running on unscaled time
    // would have counted frames and written its text.
    step(120);
    EXPECT_EQ(meter.frames, counted);
    EXPECT_EQ(label.text, "");
}

TEST_F(FrameRateTest, AReleaseBuildHidesTheLabel) {
    Text& label = fps_label(false);
    // 70 frames are more than one interval, so the empty text is not just a matter of checking too
    // soon.
    step(70);
    EXPECT_FALSE(label.enabled());
    EXPECT_EQ(label.text, "");
}

}  // namespace
}  // namespace holdout::test
