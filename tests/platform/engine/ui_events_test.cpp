// Pointer events on the interface: clicks on buttons, the topmost target, sliders and drags.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine_fixture.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/canvas.h"
#include "platform/engine/ui/event_system.h"
#include "platform/engine/ui/graphic.h"
#include "platform/engine/ui/rect_transform.h"
#include "platform/engine/ui/slider.h"
#include "platform/engine/ui/ui_tree.h"

namespace holdout::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Takes every pointer event and writes it down.
class Pad final : public Component, public PointerHandler {
  public:
    std::vector<std::string> events;
    // The mask of events the handler wants. The single drag bit covers the begin, the moves and
    // the end of a drag, as the test of the drag order below shows.
    unsigned pointer_events() const override { return kDown | kUp | kClick | kDrag; }
    void on_pointer_down(const PointerEvent&) override { events.push_back("down"); }
    void on_pointer_up(const PointerEvent&) override { events.push_back("up"); }
    void on_pointer_click(const PointerEvent&) override { events.push_back("click"); }
    void on_begin_drag(const PointerEvent&) override { events.push_back("begin_drag"); }
    void on_drag(const PointerEvent&) override { events.push_back("drag"); }
    void on_end_drag(const PointerEvent&) override { events.push_back("end_drag"); }
};

class UiEventsTest : public EngineTest {
  protected:
    // The canvas has to exist before any box is made, since box puts its objects under it unless
    // given another parent.
    void SetUp() override {
        empty_scene();
        canvas = &active_scene().create_object("canvas");
        canvas->add_component<Canvas>();
        canvas->bring_to_life();
    }

    // A box with an Image at `center` (canvas units) of `size`.
    SceneObject& box(const std::string& name, Vec2 center, Vec2 size, SceneObject* parent = nullptr) {
        SceneObject& o = active_scene().create_object(name, parent ? parent : canvas);
        // With this anchor the position is that of the lower left corner, measured from the
        // parent's, so half the size is taken off: a 200 x 80 box centred on (640, 360) is placed
        // at (540, 320).
        o.add_component<RectTransform>().place(anchor::bottom_left, center - size * 0.5f, size);
        o.add_component<Image>();
        return o;
    }
    // A button that counts its clicks in `clicks[name]`.
    Button& button(const std::string& name, Vec2 center, Vec2 size = {200, 80},
                   SceneObject* parent = nullptr) {
        // The Image that box adds is what the pointer hits; the Button on the same object then
        // takes the event.
        SceneObject& o = box(name, center, size, parent);
        Button& b = o.add_component<Button>();
        // The name is captured by value because the listener is called long after this function
        // has returned.
        b.on_click.add_listener([this, name] { clicks.push_back(name); });
        return b;
    }

    // Press, drag_to and release use the same finger number, so they form one gesture. Each runs a
    // frame, because the interface handles the new pointer state during a step.
    void press(Vec2 at) {
        world().input().touch_down(1, at);
        step();
    }
    void drag_to(Vec2 at) {
        world().input().touch_move(1, at);
        step();
    }
    void release(Vec2 at) {
        world().input().touch_up(1, at);
        step();
    }
    // Takes two frames, one for the press and one for the release.
    void tap(Vec2 at) {
        press(at);
        release(at);
    }

    SceneObject* canvas = nullptr;
    std::vector<std::string> clicks;
};

TEST_F(UiEventsTest, ButtonUnderThePointerIsClickedOnPressAndRelease) {
    Button& ok = button("ok", {640, 360});
    press({640, 360});
    EXPECT_THAT(clicks, IsEmpty());
    EXPECT_TRUE(ok.is_pressed());
    // Released ten units off in each direction but still on the button: a click asks for the same
    // target, not the same point.
    release({650, 370});
    EXPECT_THAT(clicks, ElementsAre("ok"));
    EXPECT_FALSE(ok.is_pressed());
}

TEST_F(UiEventsTest, MouseClicksLikeATouch) {
    button("ok", {640, 360});
    // The mouse is placed before the button goes down, so that the press lands on the target.
    world().input().mouse_move({640, 360});
    world().input().mouse_button_event(MouseButton::Left, true);
    step();
    world().input().mouse_button_event(MouseButton::Left, false);
    step();
    EXPECT_THAT(clicks, ElementsAre("ok"));
}

TEST_F(UiEventsTest, TouchThatBeginsAndEndsWithinOneFrameIsStillATap) {
    button("ok", {640, 360});
    Input& input = world().input();
    input.touch_down(3, {640, 360});
    input.touch_up(3, {640, 360});
    // Seen down in this frame, and up in the next.
    ASSERT_EQ(input.touch_count(), 1);
    EXPECT_EQ(input.touches()[0].phase, TouchPhase::Began);
    step();
    ASSERT_EQ(input.touch_count(), 1);
    EXPECT_EQ(input.touches()[0].phase, TouchPhase::Ended);
    // The frame that handles the end of the touch also clears it from the list, so the count below
    // is back to zero.
    step();
    EXPECT_THAT(clicks, ElementsAre("ok"));
    EXPECT_EQ(input.touch_count(), 0);
    // Further frames without input must not repeat the click.
    step(2);
    EXPECT_THAT(clicks, ElementsAre("ok"));
}

// The button covers x 540 to 740 and y 320 to 400, so (100, 100) is well outside. The release
// gives no click but must still end the pressed state.
TEST_F(UiEventsTest, ReleaseOutsideTheButtonIsNoClick) {
    Button& ok = button("ok", {640, 360});
    press({640, 360});
    release({100, 100});
    EXPECT_THAT(clicks, IsEmpty());
    EXPECT_FALSE(ok.is_pressed());
}

// The button under the release did not get the press, so it must not count the gesture as a click.
TEST_F(UiEventsTest, PressOutsideAndReleaseOverTheButtonIsNoClick) {
    button("ok", {640, 360});
    press({100, 100});
    release({640, 360});
    EXPECT_THAT(clicks, IsEmpty());
}

TEST_F(UiEventsTest, TopmostGraphicTakesThePointer) {
    button("under", {640, 360});
    button("over", {700, 360});  // a later sibling is drawn over an earlier one
    // The two overlap from x 600 to 740. At 670 both are hit and the later one wins; at 560 only
    // the earlier one is there.
    tap({670, 360});
    tap({560, 360});
    EXPECT_THAT(clicks, ElementsAre("over", "under"));
}

TEST_F(UiEventsTest, CanvasWithTheHigherSortOrderIsOnTop) {
    SceneObject& popup = active_scene().create_object("popup");
    // Raises this canvas above the fixture's. The menu's button is made afterwards so that
    // creation order alone would give the wrong answer.
    popup.add_component<Canvas>().sort_order = 5;
    button("popup_button", {640, 360}, {200, 80}, &popup);
    popup.bring_to_life();
    button("menu_button", {640, 360});  // created later, but on the lower canvas
    tap({640, 360});
    EXPECT_THAT(clicks, ElementsAre("popup_button"));
}

// Three buttons share one centre. The inactive one is out of the way altogether, while the
// disabled one still shows its image: it stops the pointer without taking the click, and the large
// button below gets nothing either.
TEST_F(UiEventsTest, InactiveOrDisabledButtonGetsNothing) {
    button("below", {640, 360}, {400, 200});
    Button& hidden = button("hidden", {640, 360});
    Button& disabled = button("disabled", {640, 360});
    hidden.object().set_active(false);
    disabled.set_enabled(false);
    tap({640, 360});
    EXPECT_THAT(clicks, IsEmpty()) << "the disabled button's image still covers the one below";

    // Set before the button is enabled again, so it comes back enabled but not interactable, which
    // must also refuse the click.
    disabled.interactable = false;
    disabled.set_enabled(true);
    tap({640, 360});
    EXPECT_THAT(clicks, IsEmpty());
}

TEST_F(UiEventsTest, ButtonDeactivatedWhilePressedIsNotClicked) {
    Button& ok = button("ok", {640, 360});
    press({640, 360});
    // Switched off between press and release, so the button does not see the release. The pressed
    // state has to be dropped all the same, or it would show once the object is active again.
    ok.object().set_active(false);
    release({640, 360});
    ok.object().set_active(true);
    EXPECT_THAT(clicks, IsEmpty());
    EXPECT_FALSE(ok.is_pressed()) << "a button shown again does not look held down";
}

TEST_F(UiEventsTest, ImageThatIsNoRaycastTargetLetsThePointerThrough) {
    button("ok", {640, 360});
    SceneObject& label = box("label", {640, 360}, {400, 200});
    // The label is a sibling drawn over the button and not its child, so a hit on it would not
    // lead up to the button. With the flag off, the search goes on to what lies beneath.
    label.get_component<Image>()->raycast_target = false;
    label.add_component<Text>().text = "OK";
    tap({640, 360});
    EXPECT_THAT(clicks, ElementsAre("ok"));
}

// The icon is the topmost hit but handles no clicks, so the event climbs from it to the button it
// is a child of.
TEST_F(UiEventsTest, ClickGoesToTheNearestAncestorThatTakesIt) {
    Button& ok = button("ok", {640, 360});
    // Placed relative to the button's own rectangle, right on its middle: the icon is hit.
    box("icon", {100, 40}, {40, 40}, &ok.object());
    tap({640, 360});
    EXPECT_THAT(clicks, ElementsAre("ok"));
}

TEST_F(UiEventsTest, ListenerThatDestroysItsButtonDoesNotCrash) {
    Button& ok = button("ok", {640, 360});
    // Runs after the listener that records the click. It empties the list it is being called from
    // and destroys the button's object, so the button has to get through the rest of the click
    // without relying on either.
    ok.on_click.add_listener([&ok] {
        ok.on_click.remove_all_listeners();
        ok.object().destroy();
    });
    // Taken before the tap, because the reference to the button is no longer usable once the
    // object is gone.
    ObjectRef handle = ok.object_ref();
    tap({640, 360});
    EXPECT_THAT(clicks, ElementsAre("ok"));
    EXPECT_FALSE(handle.exists());
}

TEST_F(UiEventsTest, PointerHandlerGetsDownDragAndEnd) {
    SceneObject& area = box("area", {640, 360}, {600, 400});
    Pad& pad = area.add_component<Pad>();
    press({640, 360});
    drag_to({642, 360});  // under the drag threshold
    drag_to({700, 380});
    drag_to({760, 400});
    release({760, 400});
    // The move of two units starts nothing. The next one crosses the threshold and sends both
    // begin_drag and the first drag; the last move sends the second. On release "up" comes before
    // "end_drag", and no click follows a drag.
    EXPECT_THAT(pad.events, ElementsAre("down", "begin_drag", "drag", "drag", "up", "end_drag"));
}

TEST_F(UiEventsTest, PointerHandlerGetsAClickWhenNotDragged) {
    Pad& pad = box("area", {640, 360}, {600, 400}).add_component<Pad>();
    tap({640, 360});
    EXPECT_THAT(pad.events, ElementsAre("down", "up", "click"));
}

class SliderTest : public UiEventsTest {
  protected:
    void SetUp() override {
        // The base sets up the canvas that the slider's box is placed on, so it has to run first.
        UiEventsTest::SetUp();
        // 400 wide: from x 440 to x 840.
        SceneObject& o = box("slider", {640, 360}, {400, 40});
        slider = &o.add_component<Slider>();
        slider->min_value = 0.f;
        slider->max_value = 10.f;
        // Keeps each reported value in order, so tests can tell a notified change from a silent
        // one.
        slider->on_value_changed.push_back([this](float v) { changes.push_back(v); });
    }
    Slider* slider = nullptr;
    std::vector<float> changes;
};

// The pointer is 100 of 400 units along the slider, a quarter of the range 0 to 10, hence 2.5. The
// press alone sets it, without a drag.
TEST_F(SliderTest, PressSetsTheValueWhereThePointerIs) {
    press({540, 360});
    EXPECT_FLOAT_EQ(slider->value(), 2.5f);
    release({540, 360});
}

TEST_F(SliderTest, DragSetsTheValueClampedToItsBounds) {
    press({640, 360});
    EXPECT_FLOAT_EQ(slider->value(), 5.f);
    drag_to({740, 360});
    EXPECT_FLOAT_EQ(slider->value(), 7.5f);
    // Past the right end at 840. The slider keeps following the pointer that pressed it and holds
    // at its maximum; the next move, left of 440, does the same at the minimum.
    drag_to({1200, 360});
    EXPECT_FLOAT_EQ(slider->value(), 10.f);
    drag_to({10, 360});
    EXPECT_FLOAT_EQ(slider->value(), 0.f);
    release({10, 360});
    EXPECT_FLOAT_EQ(slider->value(), 0.f);
    EXPECT_EQ(changes.back(), 0.f);
}

// One call of set_value: the range, whether only whole numbers are allowed, the value set and the
// value that must come out.
struct SetValueCase {
    float min, max;
    bool whole;
    float set, expected;
};

class SliderSetValueTest : public SliderTest, public ::testing::WithParamInterface<SetValueCase> {};

// The range and the rounding are set first, since set_value applies them. In the range 1 to 5 with
// whole numbers, 2.6 becomes 3 and 9 becomes 5; in the range 0 to 1 without them, 0.25 is kept and
// 2 becomes 1.
TEST_P(SliderSetValueTest, ValueIsClampedAndRounded) {
    const SetValueCase& c = GetParam();
    slider->min_value = c.min;
    slider->max_value = c.max;
    slider->whole_numbers = c.whole;
    slider->set_value(c.set);
    EXPECT_FLOAT_EQ(slider->value(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Values, SliderSetValueTest,
                         ::testing::Values(SetValueCase{0, 1, false, 0.25f, 0.25f},
                                           SetValueCase{0, 1, false, 2, 1}, SetValueCase{0, 1, false, -1, 0},
                                           SetValueCase{1, 5, true, 2.6f, 3}, SetValueCase{1, 5, true, 9, 5},
                                           SetValueCase{-1, 1, false, 0, 0}));

// The second 3 changes nothing and stays silent, and the 4 is set without notice, so one entry is
// left. The value has moved to 4 nonetheless, which is 0.4 of the range 0 to 10.
TEST_F(SliderTest, SetValueNotifiesOnlyOnChange) {
    slider->set_value(3.f);
    slider->set_value(3.f);
    slider->set_value_without_notify(4.f);
    EXPECT_THAT(changes, ElementsAre(3.f));
    EXPECT_FLOAT_EQ(slider->normalized_value(), 0.4f);
}

TEST_F(UiEventsTest, UiRectScalesWithTheScreenHeight) {
    // The canvas is 720 units high, so at 1440 pixels one unit is two pixels. The box keeps its
    // rectangle in canvas units, while its centre (640, 360) is drawn at pixel (1280, 720).
    world().input().set_screen_size({2560, 1440});
    SceneObject& o = box("o", {640, 360}, {200, 100});
    auto rect = ui_rect(o);
    ASSERT_TRUE(rect.has_value());
    EXPECT_EQ(*rect, (Rect{540, 310, 200, 100}));
    EXPECT_EQ(canvas_to_screen(world(), rect->center()), (Vec2{1280, 720}));

    // A wider screen widens the canvas, keeping it 720 high.
    world().input().set_screen_size({1920, 720});
    EXPECT_EQ(ui_canvas_size(world()), (Vec2{1920, 720}));
}

TEST_F(UiEventsTest, ATurnedObjectCarriesItsChildrenRoundItsCentreAndItsOwnPlaceStays) {
    // A dial's knob: a 100 x 100 holder at (300, 300) with a dot 40 above its centre.
    struct Case {
        float degrees;  // about z, counter-clockwise
        Vec2 dot;
    };
    // A quarter turn clockwise takes the dot's offset from (0, 40) to (40, 0), so from the centre
    // (300, 300) it lands on (340, 300). Turning the other way gives (260, 300), and half a turn
    // puts it below.
    const Case cases[] = {{0.f, {300, 340}}, {-90.f, {340, 300}}, {90.f, {260, 300}}, {-180.f, {300, 260}}};
    SceneObject& knob = box("knob", {300, 300}, {100, 100});
    SceneObject& dot = active_scene().create_object("dot", &knob);
    // With the centre anchor the position is that of the dot's own centre, measured from the
    // middle of the knob, and not a lower left corner as in box.
    dot.add_component<RectTransform>().place(anchor::center, {0, 40}, {10, 10});
    dot.add_component<Image>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.degrees);
        // Sets the whole rotation rather than adding to it, so the cases do not build on one
        // another.
        knob.set_local_rotation(Quat::euler(0.f, 0.f, c.degrees));
        // Turning about its centre leaves the holder's reported rectangle as it was, upright and
        // in place.
        EXPECT_EQ(ui_rect(knob), (Rect{250, 250, 100, 100}));
        auto at = ui_rect(dot);
        ASSERT_TRUE(at.has_value());
        EXPECT_NEAR(at->center().x, c.dot.x, 1e-3f);
        EXPECT_NEAR(at->center().y, c.dot.y, 1e-3f);
        EXPECT_FLOAT_EQ(at->w, 10.f) << "the dot itself stays upright and whole";
        DrawList frame;
        collect_ui(world(), frame);
        // Just the knob and the dot have something to draw. The child comes after its parent, so
        // entry 1 is the dot, and it must be drawn where ui_rect reports it.
        ASSERT_EQ(frame.ui.size(), 2u);
        EXPECT_NEAR(frame.ui[1].rect.center().x, c.dot.x, 1e-3f);
        EXPECT_NEAR(frame.ui[1].rect.center().y, c.dot.y, 1e-3f);
    }
}

}  // namespace
}  // namespace holdout::test
