// The controller's focus ring over the menus: which buttons it reaches, where the D-pad and the
// stick move it, A's tap through the pointer path, sliders, and when the ring shows.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine_fixture.h"
#include "platform/engine/input.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/canvas.h"
#include "platform/engine/ui/graphic.h"
#include "platform/engine/ui/pad_focus.h"
#include "platform/engine/ui/rect_transform.h"
#include "platform/engine/ui/slider.h"
#include "platform/engine/ui/ui_tree.h"

namespace holdout::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Builds a menu canvas at order 0 and, far above it at order 100, a canvas holding the PadFocus
// and its ring object. Tests feed raw pad and touch events to the input, step frames so that the
// focus can react, then read the marked object, the recorded clicks or the ring. Buttons report
// through listeners that write their names into clicks, so a tap is checked by its effect.
class PadFocusTest : public EngineTest {
  protected:
    // Also called by hand inside a test that runs several cases, so it must reset everything a
    // case leaves behind: the scene, the pointers into it, the clicks and the controller.
    void SetUp() override {
        empty_scene();
        menu = &make_canvas("menu", 0);
        SceneObject& overlay = make_canvas("focus", 100);
        SceneObject& ring = active_scene().create_object("ring", &overlay);
        ring.add_component<RectTransform>();
        ring.set_active(false);
        focus = &overlay.add_component<PadFocus>();
        focus->ring = ObjectRef(&ring);
        clicks.clear();
        world().input().pad_connection_event(false);  // a controller plugged in, not yet touched
        world().input().pad_connection_event(true);
    }

    SceneObject& make_canvas(const std::string& name, int order) {
        SceneObject& c = active_scene().create_object(name);
        c.add_component<Canvas>().sort_order = order;
        c.bring_to_life();
        return c;
    }
    // Takes the centre, while place wants the lower left corner, hence the half size subtracted:
    // centre {400, 600} with size {160, 60} gives the corner {320, 570}. The y axis points up, so
    // larger y is nearer the top of the menu. The Image alone is enough to cover what lies
    // beneath, which is how the dialogs' shade works.
    SceneObject& box(SceneObject& parent, const std::string& name, Vec2 center, Vec2 size) {
        SceneObject& o = active_scene().create_object(name, &parent);
        o.add_component<RectTransform>().place(anchor::bottom_left, center - size * 0.5f, size);
        o.add_component<Image>();
        return o;
    }
    Button& button(SceneObject& parent, const std::string& name, Vec2 center, Vec2 size = {160, 60}) {
        Button& b = box(parent, name, center, size).add_component<Button>();
        // The name is captured by value because the listener outlives this call.
        b.on_click.add_listener([this, name] { clicks.push_back(name); });
        return b;
    }
    // Three rows: two side by side at the top, one wide in the middle, one low at the right.
    void menu_of_four() {
        button(*menu, "top_left", {400, 600});
        button(*menu, "top_right", {880, 600});
        button(*menu, "middle", {640, 360}, {400, 80});
        button(*menu, "low_right", {1000, 120});
        step();
    }
    // The button is down for one frame and up for the next, so the press and the release are each
    // seen by a step of their own.
    void press(PadButton b) {
        world().input().pad_button_event(b, true);
        step();
        world().input().pad_button_event(b, false);
        step();
    }
    // Gives an empty string when nothing is marked, so tests can compare names without handling
    // null.
    std::string focused() const {
        SceneObject* f = focus->focused();
        return f ? f->name() : "";
    }
    SceneObject& ring() { return *focus->ring.get(); }

    SceneObject* menu = nullptr;
    PadFocus* focus = nullptr;
    std::vector<std::string> clicks;
};

TEST_F(PadFocusTest, TheFirstPressMarksTheFirstButtonInReadingOrder) {
    menu_of_four();
    EXPECT_EQ(focused(), "") << "nothing is marked before the controller is used";
    // Had this press also moved the ring, it would stand on "middle", the nearest button below the
    // first one.
    press(PadButton::DpadDown);
    EXPECT_EQ(focused(), "top_left") << "the first press only shows where the ring stands";
}

TEST_F(PadFocusTest, EachDirectionGoesToTheNearestButtonThatWay) {
    struct Case {
        std::vector<PadButton> presses;  // after the first press, which marks top_left
        const char* lands_on;
    };
    // Middle lies exactly as far from both top buttons (240 across, 240 up), and Up picks the left
    // one even when the ring came down from the right: the way it came is not remembered. In the
    // last case middle is nearer to low_right in a straight line (about 433 against 495), but
    // top_right is only 120 off to the side instead of 360, and that decides.
    const Case cases[] = {
        {{PadButton::DpadRight}, "top_right"},
        {{PadButton::DpadDown}, "middle"},
        {{PadButton::DpadDown, PadButton::DpadDown}, "low_right"},
        {{PadButton::DpadLeft}, "top_left"},  // nothing further left: it stays
        {{PadButton::DpadUp}, "top_left"},
        {{PadButton::DpadRight, PadButton::DpadDown, PadButton::DpadUp}, "top_left"},
        // Up from the low button goes to the one above it, not to the nearer one off to the side.
        {{PadButton::DpadDown, PadButton::DpadDown, PadButton::DpadUp}, "top_right"},
    };
    for (const Case& c : cases) {
        // The cases share one test, so each starts over with a new scene and an unmarked focus;
        // otherwise the press below would move the ring instead of only marking top_left.
        SetUp();
        menu_of_four();
        press(PadButton::DpadDown);
        for (PadButton b : c.presses) press(b);
        EXPECT_EQ(focused(), c.lands_on) << "after " << c.presses.size() << " presses";
    }
}

TEST_F(PadFocusTest, TheLeftStickStepsOnceAPushAndRepeatsWhileHeld) {
    button(*menu, "a", {200, 360});
    button(*menu, "b", {500, 360});
    button(*menu, "c", {800, 360});
    button(*menu, "d", {1100, 360});
    step();
    press(PadButton::DpadRight);
    ASSERT_EQ(focused(), "a");
    // An axis keeps its value until the next event, so the stick counts as held through all the
    // steps that follow.
    world().input().pad_axis_event(PadAxis::LeftX, 0.9f);
    step();
    EXPECT_EQ(focused(), "b");
    // One frame of the delay has already passed in the step above, so this stops one frame short
    // of it.
    step(frames_in(focus->repeat_delay) - 2);
    EXPECT_EQ(focused(), "b") << "no repeat before the delay";
    // Four more frames carry the hold just past the delay: long enough for one repeat, too short
    // for a second, which would land on "d".
    step(4);
    EXPECT_EQ(focused(), "c");
    // A deflection of 0.1 counts as letting go, without the stick having to read exactly zero.
    world().input().pad_axis_event(PadAxis::LeftX, 0.1f);
    step();
    world().input().pad_axis_event(PadAxis::LeftX, 0.9f);
    step();
    EXPECT_EQ(focused(), "d") << "a fresh push steps at once";
}

TEST_F(PadFocusTest, ATapsTheMarkedButtonOnReleaseLikeAFinger) {
    menu_of_four();
    // The first press only marks top_left; the second one moves to top_right.
    press(PadButton::DpadRight);
    press(PadButton::DpadRight);
    ASSERT_EQ(focused(), "top_right");
    world().input().pad_button_event(PadButton::A, true);
    step();
    EXPECT_TRUE(active_scene().find("menu/top_right")->get_component<Button>()->is_pressed())
        << "held down, as under a finger";
    // The click waits for the release, so holding A down must not have fired it yet.
    EXPECT_THAT(clicks, IsEmpty());
    world().input().pad_button_event(PadButton::A, false);
    step();
    EXPECT_THAT(clicks, ElementsAre("top_right"));
}

// The names of what the ring could mark now, in its order.
std::vector<std::string> reachable_names(const World& world) {
    std::vector<std::string> names;
    for (const PadFocus::Target& t : PadFocus::reachable(world)) names.push_back(t.object->name());
    return names;
}

// Goes through the reasons for leaving a button out: not interactable, inactive, on a canvas the
// pad passes by, or covered by something that would take the tap.
TEST_F(PadFocusTest, OnlyMenuButtonsATapCouldReachAreMarked) {
    menu_of_four();
    button(*menu, "disabled", {640, 200}).interactable = false;
    button(*menu, "hidden", {200, 200}).object().set_active(false);
    SceneObject& strip = make_canvas("strip", 20);
    // The strip is drawn above the menu, yet it neither offers its own button nor keeps the menu's
    // buttons from being marked.
    strip.get_component<Canvas>()->pad_role = PadRole::PassedBy;
    button(strip, "promotion", {640, 690});
    step();
    EXPECT_THAT(reachable_names(world()), ElementsAre("top_left", "top_right", "middle", "low_right"));

    // A panel over the menu takes its taps: only the panel's buttons are left.
    SceneObject& dialog = make_canvas("dialog", 10);
    // Centred on {640, 360}, the shade reaches from {0, 0} to {1280, 720} and so covers every menu
    // button. The ok button is added after it on the same canvas and stays reachable.
    box(dialog, "shade", {640, 360}, {1280, 720});
    button(dialog, "ok", {640, 300});
    step();
    EXPECT_THAT(reachable_names(world()), ElementsAre("ok"));
}

TEST_F(PadFocusTest, WhilePlayControlsTakeTapsNothingIsMarked) {
    menu_of_four();
    SceneObject& hud = make_canvas("hud", 5);
    hud.get_component<Canvas>()->pad_role = PadRole::PlayControls;
    // Jump overlaps no menu button; its being active on a play-controls canvas is what empties the
    // whole list, not covering.
    SceneObject& jump = button(hud, "jump", {100, 100}).object();
    step();
    press(PadButton::DpadDown);
    EXPECT_THAT(reachable_names(world()), IsEmpty());
    EXPECT_EQ(focused(), "");
    jump.set_active(false);  // the pause panel has hidden the play controls
    // No further press is needed: the controller is already in use, so the mark appears within
    // these frames once the menu can be reached.
    step(8);
    EXPECT_EQ(focused(), "top_left");
    jump.set_active(true);
    step(8);
    EXPECT_EQ(focused(), "") << "play again: the mark leaves the menu";
    press(PadButton::A);
    EXPECT_THAT(clicks, IsEmpty());
}

TEST_F(PadFocusTest, TheRingMovesToTheNewPanelWhenItsButtonIsCovered) {
    menu_of_four();
    press(PadButton::DpadRight);
    ASSERT_EQ(focused(), "top_left");
    SceneObject& dialog = make_canvas("dialog", 10);
    box(dialog, "shade", {640, 360}, {1280, 720});
    button(dialog, "ok", {640, 300});
    // The ring has to leave the covered button by itself within these frames, with no press to
    // prompt it.
    step(8);
    EXPECT_EQ(focused(), "ok");
    press(PadButton::A);
    EXPECT_THAT(clicks, ElementsAre("ok"));
}

TEST_F(PadFocusTest, LeftAndRightMoveAMarkedSliderUpAndDownStillLeave) {
    button(*menu, "above", {640, 500});
    SceneObject& bar = box(*menu, "volume", {640, 300}, {400, 40});
    Slider& slider = bar.add_component<Slider>();
    slider.set_value(0.5f);
    std::vector<float> heard;
    slider.on_value_changed.push_back([&](float v) { heard.push_back(v); });
    step();
    // The first press marks "above", the higher of the two; the second moves down to the slider.
    press(PadButton::DpadDown);
    press(PadButton::DpadDown);
    ASSERT_EQ(focused(), "volume");
    press(PadButton::DpadRight);
    press(PadButton::DpadRight);
    press(PadButton::DpadLeft);
    // Each press moves the value by 0.05: 0.5 goes to 0.55, to 0.6 and back to 0.55. The value is
    // also off the middle of the bar, so a jump to the middle on A would show below.
    EXPECT_NEAR(slider.value(), 0.55f, 1e-4f);
    EXPECT_EQ(heard.size(), 3u) << "each step tells the slider's listeners, as a drag would";
    press(PadButton::A);
    EXPECT_NEAR(slider.value(), 0.55f, 1e-4f) << "A does not jump the slider to where a tap would";
    press(PadButton::DpadUp);
    EXPECT_EQ(focused(), "above");
}

TEST_F(PadFocusTest, TheRingShowsAroundTheMarkedButtonOnlyWhileTheControllerIsInUse) {
    menu_of_four();
    EXPECT_FALSE(ring().active_self());
    press(PadButton::DpadRight);
    ASSERT_TRUE(ring().active_self());
    auto ring_rect = ui_rect(ring());
    auto button_rect = ui_rect(*active_scene().find("menu/top_left"));
    ASSERT_TRUE(ring_rect && button_rect);
    EXPECT_NEAR(ring_rect->x, button_rect->x - focus->ring_margin, 1e-3f);
    // Moving the left edge out by one margin and widening by two keeps the ring centred on its
    // button.
    EXPECT_NEAR(ring_rect->w, button_rect->w + 2 * focus->ring_margin, 1e-3f);
    EXPECT_NEAR(ring_rect->center().y, button_rect->center().y, 1e-3f);

    // The touch lands in a corner, clear of all four buttons, so the ring hides because of the
    // touch itself and not because a button was tapped.
    world().input().touch_down(1, {10, 10});
    step();
    world().input().touch_up(1, {10, 10});
    step();
    EXPECT_FALSE(ring().active_self()) << "a touch puts the controller away";
    // B names no direction, so it can wake the ring without moving the mark.
    press(PadButton::B);
    EXPECT_TRUE(ring().active_self());
    EXPECT_EQ(focused(), "top_left") << "the ring comes back where it was";

    world().input().pad_connection_event(false);
    step();
    EXPECT_FALSE(ring().active_self());
}

}  // namespace
}  // namespace holdout::test
