// The immediate-mode interface: what a component draws each frame, which button a press
// lands on, and that a drawn screen keeps presses from the canvases behind it.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine_fixture.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/canvas.h"
#include "platform/engine/ui/graphic.h"
#include "platform/engine/ui/immediate_gui.h"
#include "platform/engine/ui/rect_transform.h"

namespace holdout::test {
namespace {

// Draws what it is given each frame and writes down the buttons pressed.
class Screen final : public Component {
  public:
    // Widgets are drawn in vector order, and that order decides which button wins where two
    // overlap. The rectangle is x, y, width and height from the top left, before scaling.
    struct Widget {
        std::string name;
        Rect rect;
        bool is_button = true;
    };
    std::vector<Widget> widgets;
    Vec2 scale{1.f, 1.f};
    std::vector<std::string> pressed;

    // The gui hears of the screen only while it is enabled, so set_active(false) is enough to stop
    // it drawing and to free the presses it held.
    void on_enable() override { world().immediate_gui().add(*this); }
    void on_disable() override { world().immediate_gui().remove(*this); }
    void on_gui(ImmediateGui& gui) override {
        // The scale is sent again each frame ahead of the widgets, so a test that changes it must
        // step once before the drawn items show it.
        gui.set_scale(scale);
        for (const Widget& w : widgets) {
            if (!w.is_button) {
                gui.box(w.rect, w.name);
            } else if (gui.button(w.rect, w.name)) {
                pressed.push_back(w.name);
            }
        }
    }
};

class ImmediateGuiTest : public EngineTest {
  protected:
    void SetUp() override {
        empty_scene();
        world().input().set_screen_size({kReferenceWidth, kReferenceHeight});
    }
    Screen& screen(std::vector<Screen::Widget> widgets) {
        SceneObject& o = active_scene().create_object("screen");
        Screen& s = o.add_component<Screen>();
        s.widgets = std::move(widgets);
        o.bring_to_life();
        step();  // one frame drawn before any press
        return s;
    }
    // A finger down at a point given from the top left, as the screens lay themselves out.
    void press_from_top(Vec2 at) {
        // Input counts y up from the bottom while the screens count it down from the top, hence
        // the flip. The press and the release each get a frame of their own.
        world().input().touch_down(1, {at.x, kReferenceHeight - at.y});
        step();
        world().input().touch_up(1, {at.x, kReferenceHeight - at.y});
        step();
    }
};

TEST_F(ImmediateGuiTest, APressGoesToTheFirstButtonDrawnUnderIt) {
    struct Case {
        const char* name;
        Vec2 at;
        std::vector<std::string> pressed;
    };
    const Case cases[] = {
        {"inside the first only", {150, 150}, {"a"}},
        {"where both overlap", {260, 150}, {"a"}},
        {"inside the second only", {340, 150}, {"b"}},
        {"outside both", {600, 600}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The two share x from 250 to 300, so 260 lies in both and goes to "a", which is drawn
        // first; 150 is in "a" alone and 340 in "b" alone.
        Screen& s = screen({{"a", {100, 100, 200, 100}}, {"b", {250, 100, 200, 100}}});
        press_from_top(c.at);
        EXPECT_EQ(s.pressed, c.pressed);
        // The object goes only at the end of a frame, so without the step this screen would still
        // be there for the next case.
        s.object().destroy();
        step();
    }
}

TEST_F(ImmediateGuiTest, RectanglesAreScaledFromTheDesignResolutionAndYRunsDown) {
    Screen& s = screen({{"ok", {10, 10, 50, 25}}});
    s.scale = {2.f, 2.f};
    step();
    const auto& items = world().immediate_gui().items();
    ASSERT_FALSE(items.empty());
    // Doubling gives 20, 20, 100, 50 from the top. The item's y is its lower edge measured from
    // the bottom, so both the top margin of 20 and the height of 50 come off.
    EXPECT_EQ(items.front().rect, (Rect{20, kReferenceHeight - 20 - 50, 100, 50}));
    // On the design this is 55, 30, inside the button; unscaled, x of 110 would miss it, so the
    // press is scaled too.
    press_from_top({110, 60});
    EXPECT_THAT(s.pressed, ::testing::ElementsAre("ok"));
}

TEST_F(ImmediateGuiTest, ADrawnScreenTakesThePressFromTheCanvasBehindIt) {
    SceneObject& canvas = active_scene().create_object("canvas");
    canvas.add_component<Canvas>();
    SceneObject& behind = active_scene().create_object("behind", &canvas);
    behind.add_component<RectTransform>().place(anchor::bottom_left, {0, 0},
                                                {kReferenceWidth, kReferenceHeight});
    behind.add_component<Image>();
    int clicks = 0;
    behind.add_component<Button>().on_click.add_listener([&] { ++clicks; });
    canvas.bring_to_life();
    // The false makes it a plain box, which shows that a widget need not be a button to hold back
    // a press. It covers x 100 to 500 and y 100 to 400.
    Screen& s = screen({{"backdrop", {100, 100, 400, 300}, false}});
    press_from_top({200, 200});
    EXPECT_EQ(clicks, 0);
    // Outside the backdrop the same live screen lets the press through.
    press_from_top({900, 600});
    EXPECT_EQ(clicks, 1);
    // With the screen off, the point that was blocked before reaches the canvas.
    s.object().set_active(false);
    step();
    press_from_top({200, 200});
    EXPECT_EQ(clicks, 2);
}

TEST_F(ImmediateGuiTest, OnlyLiveScreensDrawAndTheirItemsFollowTheCanvases) {
    Screen& s = screen({{"box", {0, 0, 100, 100}, false}});
    DrawList frame;
    world().build_draw_list(frame);
    ASSERT_FALSE(frame.ui.empty());
    EXPECT_EQ(frame.ui.back().text, "box");
    s.object().set_active(false);
    step();
    EXPECT_TRUE(world().immediate_gui().items().empty());
    EXPECT_EQ(world().immediate_gui().component_count(), 0u);
}

}  // namespace
}  // namespace holdout::test
