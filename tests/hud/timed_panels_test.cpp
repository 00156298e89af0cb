// Objects that close or open others after a delay, switch others with themselves, or play a
// one-off clip: each showing schedules afresh, and hiding an object drops what it scheduled.

#include <gtest/gtest.h>

#include "feedback_fixture.h"
#include "hud/diable_after.h"
#include "hud/objects_enabling_or_disabling.h"
#include "hud/on_enable_anim.h"
#include "hud/open_after_time.h"
#include "platform/engine/animator.h"

namespace holdout::test {
namespace {

// Checks components whose work starts when their object is shown, by toggling set_active and
// counting frames at 60 to the second. Objects come out of the helper already inactive, get their
// component and its fields, and are then shown, which starts the delay, the switching or the clip.
// Showing an object a second time, or hiding it early, tells a fresh schedule from one left over.
class TimedPanelTest : public FeedbackTest {
  protected:
    // The object is switched off before a component is added, so the delay and targets a test sets
    // are in place by the time it shows the object.
    SceneObject& hidden(const std::string& name) {
        SceneObject& o = scene().create_object(name);
        o.set_active(false);
        return o;
    }
};

TEST_F(TimedPanelTest, NoticeClosesItselfAfterItsDelayEachTimeItIsShown) {
    SceneObject& notice = hidden("notice");
    notice.add_component<diable_after>().disable_after = 1.f;
    notice.set_active(true);
    // One frame short of the 60 that make up the delay.
    step(59);
    EXPECT_TRUE(notice.active_self());
    step();
    EXPECT_FALSE(notice.active_self());
    notice.set_active(true);
    step(60);
    EXPECT_FALSE(notice.active_self());
}

TEST_F(TimedPanelTest, CloseFromAnEarlierShowingDoesNotCutTheNextShort) {
    SceneObject& notice = hidden("notice");
    notice.add_component<diable_after>().disable_after = 1.f;
    notice.set_active(true);
    step(30);
    notice.set_active(false);
    notice.set_active(true);
    // 30 + 45 = 75 frames since the first showing but only 45 since the second. A close left over
    // from the first would fall due at frame 60, inside this stretch.
    step(45);
    EXPECT_TRUE(notice.active_self()) << "still up 1.25 s after the first showing";
    step(15);
    EXPECT_FALSE(notice.active_self());
}

TEST_F(TimedPanelTest, DelayedOpenHappensOnlyWhileItsObjectIsShown) {
    SceneObject& panel = hidden("panel");
    SceneObject& opener = hidden("opener");
    OpenAfterTime& open = opener.add_component<OpenAfterTime>();
    open.Panel = ObjectRef(&panel);
    open.AfterTIme = 0.5f;

    opener.set_active(true);
    step(30);
    EXPECT_TRUE(panel.active_self());

    panel.set_active(false);
    opener.set_active(false);
    opener.set_active(true);
    // 10 of the 30 frames the delay needs. The 60 stepped after the opener is hidden go well past
    // the 20 that were left.
    step(10);
    opener.set_active(false);
    step(60);
    EXPECT_FALSE(panel.active_self()) << "closed before its time: the open is cancelled";
}

TEST_F(TimedPanelTest, DelayedOpenIsCancelledWhenAParentIsClosed) {
    SceneObject& panel = hidden("panel");
    SceneObject& frame = scene().create_object("frame");
    SceneObject& opener = scene().create_object("opener", &frame);
    opener.set_active(false);
    OpenAfterTime& open = opener.add_component<OpenAfterTime>();
    open.Panel = ObjectRef(&panel);
    open.AfterTIme = 0.5f;
    opener.set_active(true);
    step(10);
    // The opener's own flag stays on here; only its parent goes off, so the cancel has to follow
    // activity inherited from above.
    frame.set_active(false);
    step(60);
    EXPECT_FALSE(panel.active_self());
}

TEST_F(TimedPanelTest, ObjectsSwitchWithItsObjectAndBackOnlyWhenAskedTo) {
    struct Case {
        const char* what;
        bool need_on_disable;
        bool after_hide_enabled;  // what "enable" shows once the switch is hidden again
    };
    const Case cases[] = {{"left as they are", false, true}, {"reversed", true, false}};
    for (const Case& c : cases) {
        // A fresh world for each case, so the switched objects of the case before cannot affect
        // this one.
        make_world();
        SceneObject& enable = hidden("enable");
        SceneObject& disable = scene().create_object("disable");
        SceneObject& enable_a = hidden("enable_a");
        SceneObject& disable_a = scene().create_object("disable_a");
        SceneObject& sw = hidden("switch");
        ObjectsEnablingOrDisabling& s = sw.add_component<ObjectsEnablingOrDisabling>();
        s.EnableWithThis = ObjectRef(&enable);
        s.DisableWithThis = ObjectRef(&disable);
        // Each list holds one empty reference. In the second it comes first, so the loop must skip
        // it and still reach the real entry behind it.
        s.EnableWithThisMultiple = {ObjectRef(&enable_a), ObjectRef{}};
        s.DisableWithThisMultiple = {ObjectRef{}, ObjectRef(&disable_a)};
        s.NeedOnDisable = c.need_on_disable;

        // No frame is stepped in this test: the switching happens inside set_active itself.
        sw.set_active(true);
        EXPECT_TRUE(enable.active_self()) << c.what;
        EXPECT_FALSE(disable.active_self()) << c.what;
        EXPECT_TRUE(enable_a.active_self()) << c.what;
        EXPECT_FALSE(disable_a.active_self()) << c.what;

        sw.set_active(false);
        EXPECT_EQ(enable.active_self(), c.after_hide_enabled) << c.what;
        EXPECT_EQ(disable.active_self(), !c.after_hide_enabled) << c.what;
        EXPECT_EQ(enable_a.active_self(), c.after_hide_enabled) << c.what;
        EXPECT_EQ(disable_a.active_self(), !c.after_hide_enabled) << c.what;
    }
}

TEST_F(TimedPanelTest, OneOffEffectPlaysItsClipThenHidesAndPlaysAgainWhenShownAgain) {
    SceneObject& effect = hidden("effect");
    Animator& animator = effect.add_component<Animator>();
    animator.add_clip("fired_anim_1", 0.5f);
    effect.add_component<on_enable_anim>();
    effect.set_active(true);
    step();
    EXPECT_EQ(animator.current_clip(), "fired_anim_1");
    // The clip lasts 30 frames: 1 + 28 = 29 is still inside it, and two more are past its end.
    step(28);
    EXPECT_TRUE(effect.active_self());
    step(2);
    EXPECT_FALSE(effect.active_self());

    // Leaves another clip's name on the hidden animator. Otherwise the next check could pass on
    // the name remaining from the first showing.
    animator.play("other", 1.f);
    effect.set_active(true);
    EXPECT_EQ(animator.current_clip(), "fired_anim_1");
    step(31);
    EXPECT_FALSE(effect.active_self());
}

}  // namespace
}  // namespace holdout::test
