// Routines: how far they run at once, what each wait waits for, and when they stop.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

#include "engine_fixture.h"

namespace holdout::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// What a routine did, frame by frame: "label@frame".
using Trace = std::vector<std::string>;

// Runs small coroutines on a component and compares the trace they leave with the frames in which
// they should have run. Each routine writes its label and the current frame number through this
// function, so a trace shows both the order and the timing. The fixture supplies a live host
// object at frame 0; a test starts routines on it, steps the world and may stop them by
// deactivating, destroying or calling the stop methods. Labels placed after a stop exist to prove
// that the routine was not resumed.
void mark(Component& self, Trace& trace, const std::string& label) {
    trace.push_back(label + "@" + std::to_string(self.world().clock().frame_count()));
}

class Host : public Component {};

// The wait is taken by value, so the coroutine keeps its own copy while suspended. The component
// and the trace are references and must outlive the last resume.
Routine wait_then_mark(Component& self, Trace& trace, WaitAwaitable wait) {
    mark(self, trace, "begin");
    co_await wait;
    mark(self, trace, "end");
}

// Marks before it waits, so the first tick falls in the starting frame: 3 frames from frame 0 give
// ticks at 0, 1 and 2, and the resume in frame 3 only ends the loop.
Routine every_frame(Component& self, Trace& trace, int frames) {
    for (int i = 0; i < frames; ++i) {
        mark(self, trace, "tick");
        co_await next_frame();
    }
}

Routine deactivate_own_object_then_mark(Component& self, Trace& trace) {
    mark(self, trace, "begin");
    // Stops this routine while it is still running. The call returns normally, so the body goes on
    // to its next wait and must not come back from it.
    self.object().set_active(false);
    co_await next_frame();
    mark(self, trace, "after deactivation");
}

// Deactivates from a resumed segment, whereas the routine above does so while start_routine is
// still on the stack.
Routine wait_then_deactivate(Component& self, Trace& trace) {
    co_await next_frame();
    mark(self, trace, "deactivating");
    self.object().set_active(false);
    co_await next_frame();
    mark(self, trace, "after deactivation");
}

Routine stop_own_routines_then_mark(Component& self, Trace& trace) {
    mark(self, trace, "begin");
    // The object stays active here, so only this call can keep the last mark out of the trace.
    self.stop_all_routines();
    co_await next_frame();
    mark(self, trace, "after stop");
}

Routine start_deactivating_routine(Component& self, Trace& trace) {
    co_await next_frame();
    mark(self, trace, "outer");
    // The inner routine turns the object off at once, which stops this routine as well,
    // while it is still running.
    self.start_routine(deactivate_own_object_then_mark(self, trace));
    mark(self, trace, "outer goes on");
    co_await next_frame();
    mark(self, trace, "outer after deactivation");
}

Routine finish_at_once(Component& self, Trace& trace) {
    mark(self, trace, "done");
    // Without a co_await in the body, this is what makes the function a coroutine.
    co_return;
}

// Holding the shared pointer by value keeps the load alive across the wait.
Routine wait_for_load(Component& self, Trace& trace, std::shared_ptr<SceneLoad> load) {
    co_await wait_for(load);
    mark(self, trace, load->is_done() ? "loaded" : "not loaded");
}

class RoutineTest : public EngineTest {
  protected:
    void SetUp() override {
        empty_scene();
        SceneObject& o = active_scene().create_object("host");
        host = &o.add_component<Host>();
        // Called after the component is added, so that the host is part of the object when it
        // comes to life.
        o.bring_to_life();
    }
    Host* host = nullptr;
    Trace trace;
};

TEST_F(RoutineTest, RunsAtOnceUpToItsFirstWait) {
    RoutineId id = host->start_routine(wait_then_mark(*host, trace, next_frame()));
    // Zero is the id for a routine that is not left waiting, either because it finished inside the
    // start or because it was refused.
    EXPECT_NE(id, 0u);
    EXPECT_THAT(trace, ElementsAre("begin@0"));
    step();
    EXPECT_THAT(trace, ElementsAre("begin@0", "end@1"));
}

TEST_F(RoutineTest, RoutineThatNeverWaitsFinishesInsideStart) {
    EXPECT_EQ(host->start_routine(finish_at_once(*host, trace)), 0u);
    EXPECT_THAT(trace, ElementsAre("done@0"));
}

TEST_F(RoutineTest, NextFrameResumesOncePerFrame) {
    host->start_routine(every_frame(*host, trace, 3));
    // Steps past the third tick to show that nothing follows it.
    step(5);
    EXPECT_THAT(trace, ElementsAre("tick@0", "tick@1", "tick@2"));
}

struct WaitCase {
    const char* name;
    WaitAwaitable wait;
    float time_scale;
    int resumes_at;  // frame, or -1 for never within 600 frames
};

// RoutineTest already brings in the test base class, so only the parameter interface is added;
// TestWithParam would bring in a second one.
class RoutineWaitTest : public RoutineTest, public ::testing::WithParamInterface<WaitCase> {};

TEST_P(RoutineWaitTest, ResumesWhenItsTimeHasPassed) {
    const WaitCase& c = GetParam();
    // Set before the start, so the whole wait runs at this scale. The table counts 60 frames to a
    // real second: 0.5 scaled seconds take 30 frames at full speed and 60 at half speed, while
    // real waits ignore the scale.
    world().clock().set_time_scale(c.time_scale);
    host->start_routine(wait_then_mark(*host, trace, c.wait));
    if (c.resumes_at < 0) {
        step(600);
        EXPECT_THAT(trace, ElementsAre("begin@0"));
        return;
    }
    // Stops one frame short, so the checks before and after the next step pin the exact frame.
    step(c.resumes_at - 1);
    EXPECT_THAT(trace, ElementsAre("begin@0"));
    step();
    EXPECT_THAT(trace, ElementsAre("begin@0", "end@" + std::to_string(c.resumes_at)));
}

INSTANTIATE_TEST_SUITE_P(Waits, RoutineWaitTest,
                         ::testing::Values(WaitCase{"scaled", wait_seconds(0.5f), 1.f, 30},
                                           WaitCase{"scaled_tenth", wait_seconds(0.1f), 1.f, 6},
                                           WaitCase{"scaled_two", wait_seconds(2.f), 1.f, 120},
                                           WaitCase{"scaled_half_speed", wait_seconds(0.5f), 0.5f, 60},
                                           WaitCase{"scaled_frozen", wait_seconds(0.5f), 0.f, -1},
                                           WaitCase{"real", wait_real_seconds(0.5f), 1.f, 30},
                                           WaitCase{"real_while_frozen", wait_real_seconds(0.5f), 0.f, 30},
                                           WaitCase{"real_half_speed", wait_real_seconds(1.f), 0.5f, 60}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RoutineTest, WaitForLoadResumesOnceTheSceneIsActive) {
    scenes().register_scene("next", [](Scene&) {});
    // The host lives on, so that it sees the load through.
    host->object().dont_destroy_on_load();
    auto load = scenes().load_async("next");
    ASSERT_NE(load, nullptr);
    load->set_allow_scene_activation(false);
    host->start_routine(wait_for_load(*host, trace, load));

    step(30);
    // This routine marks nothing before its wait, so an empty trace means it is still held.
    EXPECT_THAT(trace, IsEmpty());
    load->set_allow_scene_activation(true);
    step();
    EXPECT_TRUE(load->is_done());
    EXPECT_EQ(active_scene().name(), "next");
    step();
    // Activation completes in frame 31, and the waiting routine resumes in the frame after.
    EXPECT_THAT(trace, ElementsAre("loaded@32"));
}

TEST_F(RoutineTest, DeactivatingTheObjectStopsItsRoutinesForGood) {
    host->start_routine(every_frame(*host, trace, 100));
    step(2);
    host->object().set_active(false);
    step(3);
    host->object().set_active(true);
    step(3);
    EXPECT_THAT(trace, ElementsAre("tick@0", "tick@1", "tick@2"));
}

TEST_F(RoutineTest, DeactivatingAParentStopsTheRoutinesOfItsChildren) {
    SceneObject& child = active_scene().create_object("child", &host->object());
    Host& child_host = child.add_component<Host>();
    child_host.start_routine(every_frame(child_host, trace, 100));
    // Only the parent is switched off; the child's routine must stop with it. Its tick at frame 0
    // came from the start itself.
    host->object().set_active(false);
    step(3);
    EXPECT_THAT(trace, ElementsAre("tick@0"));
}

TEST_F(RoutineTest, DestroyingTheObjectStopsItsRoutines) {
    host->start_routine(every_frame(*host, trace, 100));
    host->object().destroy();
    step(3);
    // Destruction is not immediate: the routine still gets its resume in frame 1 and is gone
    // before frame 2. The host pointer must not be used from here on.
    EXPECT_THAT(trace, ElementsAre("tick@0", "tick@1"));
    EXPECT_EQ(world().routines().size(), 0u);
}

TEST_F(RoutineTest, DisablingTheComponentLetsItsRoutinesRun) {
    host->start_routine(every_frame(*host, trace, 3));
    host->set_enabled(false);
    step(3);
    EXPECT_THAT(trace, ElementsAre("tick@0", "tick@1", "tick@2"));
}

TEST_F(RoutineTest, StopRoutineStopsThatOneOnly) {
    Trace other;
    RoutineId first = host->start_routine(every_frame(*host, trace, 100));
    host->start_routine(every_frame(*host, other, 100));
    step();
    host->stop_routine(first);
    step(2);
    EXPECT_THAT(trace, ElementsAre("tick@0", "tick@1"));
    EXPECT_THAT(other, ElementsAre("tick@0", "tick@1", "tick@2", "tick@3"));
}

TEST_F(RoutineTest, StopAllRoutinesStopsEveryRoutineOfTheComponent) {
    SceneObject& other_object = active_scene().create_object("other");
    Host& other_host = other_object.add_component<Host>();
    other_object.bring_to_life();
    Trace other;
    host->start_routine(every_frame(*host, trace, 100));
    // Left alone, this wait would end in frame 6, well within the 10 steps below.
    host->start_routine(wait_then_mark(*host, trace, wait_seconds(0.1f)));
    other_host.start_routine(every_frame(other_host, other, 3));
    host->stop_all_routines();
    step(10);
    EXPECT_THAT(trace, ElementsAre("tick@0", "begin@0"));
    EXPECT_THAT(other, ElementsAre("tick@0", "tick@1", "tick@2"));
}

TEST_F(RoutineTest, RoutineMayDeactivateItsOwnObjectWhileResumed) {
    host->start_routine(wait_then_deactivate(*host, trace));
    step(5);
    EXPECT_THAT(trace, ElementsAre("deactivating@1"));
    EXPECT_FALSE(host->object().active_self());
    EXPECT_EQ(world().routines().size(), 0u);
}

TEST_F(RoutineTest, RoutineThatDeactivatesItsObjectBeforeItsFirstWaitIsStopped) {
    host->start_routine(deactivate_own_object_then_mark(*host, trace));
    // Reactivated before any step, so a routine that was merely paused would resume and show up in
    // the trace.
    host->object().set_active(true);
    step(5);
    EXPECT_THAT(trace, ElementsAre("begin@0"));
}

TEST_F(RoutineTest, RoutineThatStopsItsOwnComponentsRoutinesBeforeItsFirstWaitIsStopped) {
    host->start_routine(stop_own_routines_then_mark(*host, trace));
    step(5);
    EXPECT_THAT(trace, ElementsAre("begin@0"));
}

TEST_F(RoutineTest, RoutineStoppedByARoutineItStartedFinishesItsSegmentFirst) {
    host->start_routine(start_deactivating_routine(*host, trace));
    step();
    // The stop takes effect at the outer routine's next wait, so its current segment still
    // completes in frame 1.
    EXPECT_THAT(trace, ElementsAre("outer@1", "begin@1", "outer goes on@1"));
    host->object().set_active(true);
    step(5);
    EXPECT_THAT(trace, ElementsAre("outer@1", "begin@1", "outer goes on@1"));
}

TEST_F(RoutineTest, NoRoutineStartsOnAnInactiveObject) {
    host->object().set_active(false);
    // The trace stays empty because creating the coroutine runs none of its body; that begins only
    // once the start is accepted.
    EXPECT_EQ(host->start_routine(every_frame(*host, trace, 3)), 0u);
    step(3);
    EXPECT_THAT(trace, IsEmpty());
}

TEST_F(RoutineTest, RoutineStartedFromARoutineRunsAtOnceAndThenEachFrame) {
    struct Nested {
        static Routine outer(Component& self, Trace& trace) {
            co_await next_frame();
            self.start_routine(every_frame(self, trace, 2));
            mark(self, trace, "outer");
        }
    };
    host->start_routine(Nested::outer(*host, trace));
    step(4);
    // The inner routine ticks before the outer one goes on, and is not resumed a second time in
    // frame 1.
    EXPECT_THAT(trace, ElementsAre("tick@1", "outer@1", "tick@2"));
}

}  // namespace
}  // namespace holdout::test
