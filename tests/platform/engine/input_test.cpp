/*
 * Checks that what Input is told can be recorded and played back. A sink set on an Input receives
 * an InputEvent for each backend call, and feed turns such an event back into the call's effect.
 * The tests cover the two halves in turn: first that each call gives exactly one event with the
 * right contents, then that a second Input fed those events matches the first after every frame.
 * Frame boundaries are not among the events, so whoever replays them must call begin_frame at the
 * same points. The last test feeds codes that no backend call should produce.
 */
#include "platform/engine/input.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace holdout {
namespace {

// Keeps a copy of each event in the order heard, which is also the order in which they must be fed
// back.
struct EventLog final : InputEventSink {
    void on_input_event(const InputEvent& event) override { events.push_back(event); }
    std::vector<InputEvent> events;
};

// A recording hears each call once, as the one event that replays it.
TEST(InputEvents, EachBackendCallReachesTheSinkOnceAsItsEvent) {
    struct Case {
        const char* call;
        std::function<void(Input&)> feed;
        InputEvent expected;
    };
    // The expected event holds a kind, a code, a pressed flag and a point. The code is a key, a
    // button or a finger id and is 0 where the call has none; the wheel puts its amount in the
    // point's x.
    const Case cases[] = {
        {"key_event",
         [](Input& in) { in.key_event(Key::Space, true); },
         {InputEventKind::Key, static_cast<int>(Key::Space), true, {}}},
        {"mouse_move",
         [](Input& in) {
             in.mouse_move({3.f, 4.f});
         },
         {InputEventKind::MouseMove, 0, false, {3.f, 4.f}}},
        {"mouse_motion",
         [](Input& in) {
             in.mouse_motion({-1.f, 2.f});
         },
         {InputEventKind::MouseMotion, 0, false, {-1.f, 2.f}}},
        {"mouse_button_event",
         [](Input& in) { in.mouse_button_event(MouseButton::Right, true); },
         {InputEventKind::MouseButton, 1, true, {}}},
        {"mouse_wheel_event",
         [](Input& in) { in.mouse_wheel_event(-2.f); },
         {InputEventKind::MouseWheel, 0, false, {-2.f, 0.f}}},
        {"touch_down",
         [](Input& in) {
             in.touch_down(4, {10.f, 20.f});
         },
         {InputEventKind::TouchDown, 4, false, {10.f, 20.f}}},
        {"touch_move",
         [](Input& in) {
             in.touch_move(4, {11.f, 21.f});
         },
         {InputEventKind::TouchMove, 4, false, {11.f, 21.f}}},
        {"touch_up",
         [](Input& in) {
             in.touch_up(4, {12.f, 22.f});
         },
         {InputEventKind::TouchUp, 4, false, {12.f, 22.f}}},
        {"set_screen_size",
         [](Input& in) {
             in.set_screen_size({800.f, 600.f});
         },
         {InputEventKind::ScreenSize, 0, false, {800.f, 600.f}}},
        {"release_all", [](Input& in) { in.release_all(); }, {InputEventKind::ReleaseAll, 0, false, {}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.call);
        // A fresh Input for each case keeps the held state of one call out of the next.
        Input input;
        // Held keys, buttons and fingers give release_all work of its own, which is no event.
        input.key_event(Key::W, true);
        input.mouse_button_event(MouseButton::Left, true);
        input.touch_down(4, {1.f, 1.f});
        input.begin_frame();
        EventLog log;
        // The sink is set only now, so the calls that prepared the state are not in the log and
        // the count of 1 belongs to the call under test.
        input.set_event_sink(&log);
        c.feed(input);
        // This has to stop the test on failure, since the next line reads the first entry.
        ASSERT_EQ(log.events.size(), 1u);
        EXPECT_EQ(log.events[0], c.expected);
    }
}

// The events a sink heard, fed into a fresh Input frame by frame, leave it as the original.
TEST(InputEvents, FeedingTheHeardEventsAgainGivesTheSameInput) {
    Input original, copy;
    EventLog log;
    original.set_event_sink(&log);
    // Each entry is one frame of calls. Together they cover a tap that starts and ends within a
    // frame, a finger and a button held across frames, and a release of everything that is
    // recorded as a single event.
    const std::vector<std::function<void(Input&)>> frames = {
        [](Input& in) {
            in.set_screen_size({1920.f, 1080.f});
            in.touch_down(1, {100.f, 100.f});
            in.touch_up(1, {100.f, 100.f});  // a tap within one frame
            in.key_event(Key::W, true);
        },
        [](Input& in) {
            in.touch_down(2, {500.f, 300.f});
            in.mouse_move({40.f, 50.f});
            in.mouse_button_event(MouseButton::Left, true);
            in.mouse_wheel_event(1.f);
        },
        [](Input& in) {
            in.touch_move(2, {520.f, 310.f});
            in.release_all();
        },
    };
    for (const auto& frame : frames) {
        original.begin_frame();
        // Marks where this frame's events begin in the log, so the copy gets just these and none
        // from earlier frames.
        const size_t from = log.events.size();
        frame(original);
        // The copy starts its frame before it is fed. Edges, the wheel and the mouse movement
        // belong to one frame, so a different order would clear them or carry them over.
        copy.begin_frame();
        for (size_t i = from; i < log.events.size(); ++i) copy.feed(log.events[i]);

        EXPECT_EQ(copy.screen_size(), original.screen_size());
        EXPECT_EQ(copy.mouse_position(), original.mouse_position());
        EXPECT_EQ(copy.mouse_delta(), original.mouse_delta());
        EXPECT_EQ(copy.mouse_wheel(), original.mouse_wheel());
        EXPECT_EQ(copy.mouse_button(MouseButton::Left), original.mouse_button(MouseButton::Left));
        EXPECT_EQ(copy.mouse_button_up(MouseButton::Left), original.mouse_button_up(MouseButton::Left));
        EXPECT_EQ(copy.key(Key::W), original.key(Key::W));
        EXPECT_EQ(copy.key_up(Key::W), original.key_up(Key::W));
        // The loop below indexes both touch lists by the copy's count, so unequal counts must end
        // the test here.
        ASSERT_EQ(copy.touch_count(), original.touch_count());
        for (int t = 0; t < copy.touch_count(); ++t) {
            EXPECT_EQ(copy.touches()[t].finger_id, original.touches()[t].finger_id);
            EXPECT_EQ(copy.touches()[t].phase, original.touches()[t].phase);
            EXPECT_EQ(copy.touches()[t].position, original.touches()[t].position);
        }
    }
}

// A recording may be damaged: a code outside its range is dropped, never an out-of-range index.
TEST(InputEvents, CodesOutOfRangeAreIgnored) {
    Input input;
    // Count is one past the last key, the nearest code too high; the -1 below is the nearest too
    // low.
    input.feed({InputEventKind::Key, static_cast<int>(Key::Count), true, {}});
    input.feed({InputEventKind::Key, -1, true, {}});
    input.feed({InputEventKind::MouseButton, 3, true, {}});
    EXPECT_FALSE(input.any_key_down());
    EXPECT_FALSE(input.mouse_button(MouseButton::Middle));
}

}  // namespace
}  // namespace holdout
