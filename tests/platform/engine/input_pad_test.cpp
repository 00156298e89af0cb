// The controller's part of Input: button edges, axes, its removal, and whether it is in use.

#include <gtest/gtest.h>

#include "platform/engine/input.h"

namespace holdout::test {
namespace {

// The down and up edges last until the next begin_frame, while the held state stays until an event
// changes it.
TEST(InputPadTest, AButtonIsDownOnceAndUpOnceAcrossFrames) {
    Input input;
    input.pad_button_event(PadButton::Start, true);
    EXPECT_TRUE(input.pad_button_down(PadButton::Start));
    EXPECT_TRUE(input.pad_button(PadButton::Start));
    input.begin_frame();
    input.pad_button_event(PadButton::Start, true);  // a repeat of the same state
    EXPECT_FALSE(input.pad_button_down(PadButton::Start));
    EXPECT_TRUE(input.pad_button(PadButton::Start));
    // The release comes in the same frame as the repeated press, and its edge shows at once
    // without waiting for begin_frame.
    input.pad_button_event(PadButton::Start, false);
    EXPECT_TRUE(input.pad_button_up(PadButton::Start));
    EXPECT_FALSE(input.pad_button(PadButton::Start));
    input.begin_frame();
    EXPECT_FALSE(input.pad_button_up(PadButton::Start));
    EXPECT_FALSE(input.pad_button_down(PadButton::A)) << "the other buttons never moved";
}

TEST(InputPadTest, AxesKeepTheirValueHeldToTheirRange) {
    struct Case {
        PadAxis axis;
        float sent, kept;
    };
    // Sticks are held to -1 to 1 and triggers to 0 to 1, so 1.5 on a stick becomes 1 and -0.3 on a
    // trigger becomes 0. Values already in range pass unchanged.
    const Case cases[] = {
        {PadAxis::LeftX, -0.4f, -0.4f},     {PadAxis::RightY, 1.5f, 1.f},        {PadAxis::LeftY, -2.f, -1.f},
        {PadAxis::LeftTrigger, -0.3f, 0.f}, {PadAxis::RightTrigger, 0.7f, 0.7f},
    };
    for (const Case& c : cases) {
        Input input;
        input.pad_axis_event(c.axis, c.sent);
        // An axis is a state and not an edge, so its value must outlive the start of a new frame.
        input.begin_frame();
        EXPECT_FLOAT_EQ(input.pad_axis(c.axis), c.kept) << static_cast<int>(c.axis);
    }
}

TEST(InputPadTest, PullingTheControllerOutLetsGoOfEverythingItHeld) {
    Input input;
    input.pad_connection_event(true);
    input.pad_button_event(PadButton::RightShoulder, true);
    input.pad_axis_event(PadAxis::RightTrigger, 1.f);
    input.pad_axis_event(PadAxis::LeftX, -1.f);
    // This puts the press in an earlier frame, so what is checked below comes from the
    // disconnection and not from the frame in which the button went down.
    input.begin_frame();
    input.pad_connection_event(false);
    EXPECT_FALSE(input.pad_connected());
    EXPECT_FALSE(input.pad_button(PadButton::RightShoulder));
    // This must be read before the next begin_frame, which would clear the edge.
    EXPECT_TRUE(input.pad_button_up(PadButton::RightShoulder)) << "the game hears the release";
    EXPECT_FLOAT_EQ(input.pad_axis(PadAxis::RightTrigger), 0.f);
    EXPECT_FLOAT_EQ(input.pad_axis(PadAxis::LeftX), 0.f);
}

TEST(InputPadTest, LosingTheFocusReleasesTheControllerToo) {
    Input input;
    input.pad_connection_event(true);
    input.pad_button_event(PadButton::A, true);
    input.pad_axis_event(PadAxis::RightX, 0.8f);
    // Buttons and axes go back to rest here, but the connection is kept apart from them, so the
    // controller need not be plugged in again to be read.
    input.release_all();
    EXPECT_FALSE(input.pad_button(PadButton::A));
    EXPECT_FLOAT_EQ(input.pad_axis(PadAxis::RightX), 0.f);
    EXPECT_TRUE(input.pad_connected()) << "the controller itself is still there";
}

TEST(InputPadTest, TheControllerIsInUseFromAPressOrAPushUntilATouchOrAClick) {
    struct Case {
        const char* what;
        // A plain function pointer takes only lambdas without captures, so each action works on
        // nothing but the Input it is given.
        void (*act)(Input&);
        bool in_use;
    };
    // The last device used decides, except that a key leaves the answer alone. A stick at 0.8 and
    // a trigger at 0.9 count while 0.2 does not; these cases leave open where between them the
    // limit lies.
    const Case cases[] = {
        {"a button press", [](Input& i) { i.pad_button_event(PadButton::X, true); }, true},
        {"a button release alone", [](Input& i) { i.pad_button_event(PadButton::X, false); }, false},
        {"a stick pushed well out", [](Input& i) { i.pad_axis_event(PadAxis::LeftY, -0.8f); }, true},
        {"a stick's drift", [](Input& i) { i.pad_axis_event(PadAxis::RightX, 0.2f); }, false},
        {"a trigger pulled", [](Input& i) { i.pad_axis_event(PadAxis::LeftTrigger, 0.9f); }, true},
        {"a press, then a touch",
         [](Input& i) {
             // The press comes first so that there is something to take back; a touch alone would
             // give false whether or not it had any effect.
             i.pad_button_event(PadButton::A, true);
             i.touch_down(1, {5, 5});
         },
         false},
        {"a press, then a mouse click",
         [](Input& i) {
             i.pad_button_event(PadButton::A, true);
             i.mouse_button_event(MouseButton::Left, true);
         },
         false},
        {"a press, then a key",
         [](Input& i) {
             i.pad_button_event(PadButton::A, true);
             i.key_event(Key::W, true);
         },
         true},
        {"a press, then the controller pulled out",
         [](Input& i) {
             // Pulling it out ends the use even though no other device was touched.
             i.pad_button_event(PadButton::A, true);
             i.pad_connection_event(false);
         },
         false},
    };
    for (const Case& c : cases) {
        Input input;
        // Connecting is not use by itself: the release and drift cases start from here and still
        // expect false.
        input.pad_connection_event(true);
        c.act(input);
        EXPECT_EQ(input.pad_in_use(), c.in_use) << c.what;
    }
}

}  // namespace
}  // namespace holdout::test
