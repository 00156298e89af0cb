// Delayed calls: invoke, invoke_repeating and cancel_invoke, in scaled time.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine_fixture.h"

namespace holdout::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Writes down the frame of every call it receives.
class Timer : public Component {
  public:
    std::vector<int64_t> ticks;
    std::vector<int64_t> beeps;
    std::function<void(Timer&)> on_tick;

    void tick() {
        // Recorded before the action runs, so an action that looks at the list already finds the
        // current call in it.
        ticks.push_back(world().clock().frame_count());
        // Runs a copy, so an action that replaces on_tick or ends the Timer does not destroy the
        // function being executed. An empty on_tick is skipped.
        if (auto action = on_tick) action(*this);
    }
    void beep() { beeps.push_back(world().clock().frame_count()); }
};

class DelayedCallTest : public EngineTest {
  protected:
    // No frame has run when a test begins, so the frame numbers expected below equal the number of
    // steps since then.
    void SetUp() override {
        empty_scene();
        SceneObject& o = active_scene().create_object("timer");
        timer = &o.add_component<Timer>();
        o.bring_to_life();
    }
    Timer* timer = nullptr;
};

class InvokeDelayTest : public DelayedCallTest, public ::testing::WithParamInterface<float> {};

// At 60 frames a second a delay of 0.25 is due in frame 15: the first 14 steps must leave the list
// empty. The 25 that follow go well past the due frame, to show that the call fires once and not
// again.
TEST_P(InvokeDelayTest, FiresInTheFrameWhereItsDelayHasPassed) {
    const float delay = GetParam();
    const int due = frames_in(delay);
    timer->invoke(&Timer::tick, delay);
    step(due - 1);
    EXPECT_THAT(timer->ticks, IsEmpty());
    step(due + 10);
    EXPECT_THAT(timer->ticks, ElementsAre(due));
}

INSTANTIATE_TEST_SUITE_P(Delays, InvokeDelayTest,
                         ::testing::Values(0.1f, 0.25f, 0.3f, 0.5f, 1.f, 1.5f, 2.f, 3.f));

TEST_F(DelayedCallTest, NothingFiresWhileTimeIsFrozen) {
    timer->invoke(&Timer::tick, 0.5f);
    timer->invoke_repeating(&Timer::beep, 0.1f, 0.1f);
    world().clock().set_time_scale(0.f);
    // Frames go on being counted while scaled time stands still, so the delay of 0.5 is still
    // whole after these 600. It then needs 30 more, which makes the call land in frame 630.
    step(600);
    EXPECT_THAT(timer->ticks, IsEmpty());
    EXPECT_THAT(timer->beeps, IsEmpty());

    world().clock().set_time_scale(1.f);
    step(30);
    EXPECT_THAT(timer->ticks, ElementsAre(630));
}

// At double speed each frame brings 1/30 of a second, so a delay of one second is over after 30
// frames instead of 60.
TEST_F(DelayedCallTest, FasterTimeFiresSooner) {
    world().clock().set_time_scale(2.f);
    timer->invoke(&Timer::tick, 1.f);
    step(40);
    EXPECT_THAT(timer->ticks, ElementsAre(30));
}

// The first delay of 0.5 ends in frame 30 and the period of 0.25 adds 15 frames each time, with
// the call due in the last frame, 120, included.
TEST_F(DelayedCallTest, RepeatingCallFiresFirstThenEveryPeriod) {
    timer->invoke_repeating(&Timer::tick, 0.5f, 0.25f);
    step(frames_in(2.0));
    EXPECT_THAT(timer->ticks, ElementsAre(30, 45, 60, 75, 90, 105, 120));
    EXPECT_TRUE(timer->is_invoking(&Timer::tick));
}

TEST_F(DelayedCallTest, CancelByMethodStopsOnlyThatMethod) {
    timer->invoke_repeating(&Timer::tick, 0.1f, 0.1f);
    timer->invoke_repeating(&Timer::beep, 0.1f, 0.1f);
    // Both calls fire once in frame 6. After the cancel, beep fires in frames 12, 18 and so on up
    // to 66, ten more times, which gives 1 and 11.
    step(6);
    timer->cancel_invoke(&Timer::tick);
    EXPECT_FALSE(timer->is_invoking(&Timer::tick));
    EXPECT_TRUE(timer->is_invoking(&Timer::beep));
    step(60);
    EXPECT_EQ(timer->ticks.size(), 1u);
    EXPECT_EQ(timer->beeps.size(), 11u);
}

TEST_F(DelayedCallTest, CancelAllStopsEveryCallOfTheComponent) {
    timer->invoke(&Timer::tick, 0.5f);
    timer->invoke_repeating(&Timer::beep, 0.1f, 0.1f);
    timer->cancel_invoke();
    step(120);
    EXPECT_THAT(timer->ticks, IsEmpty());
    EXPECT_THAT(timer->beeps, IsEmpty());
    EXPECT_FALSE(timer->is_invoking(&Timer::beep));
}

// Switching the object off stops neither the first call nor the repeats; delayed calls belong to
// the component and not to its active state.
TEST_F(DelayedCallTest, CallsKeepRunningWhileTheObjectIsInactive) {
    timer->invoke_repeating(&Timer::tick, 0.5f, 0.5f);
    timer->object().set_active(false);
    step(frames_in(1.0));
    EXPECT_THAT(timer->ticks, ElementsAre(30, 60));
}

TEST_F(DelayedCallTest, CallsEndWithTheirComponent) {
    timer->invoke_repeating(&Timer::tick, 0.1f, 0.1f);
    timer->invoke(&Timer::beep, 0.5f);
    step(6);
    timer->object().destroy();
    // The component goes with its object, so the pointer is cleared and the check below asks the
    // world's queue instead of the Timer.
    timer = nullptr;
    step(60);
    EXPECT_EQ(world().delayed_calls().size(), 0u);
}

TEST_F(DelayedCallTest, RepeatingCallThatDestroysItsObjectEnds) {
    // Taken beforehand because the Timer pointer must not be used once the call has destroyed its
    // object; the handle can still be asked whether the object exists.
    ObjectRef handle = timer->object_ref();
    timer->on_tick = [](Timer& t) { t.object().destroy(); };
    // A period of zero keeps the call due all the time, so it ends only because its component
    // does.
    timer->invoke_repeating(&Timer::tick, 0.1f, 0.f);
    step(60);
    EXPECT_FALSE(handle.exists());
    EXPECT_EQ(world().delayed_calls().size(), 0u);
}

// The cancel arrives while the call itself is running, and has to stop the repeat that would be
// due in frame 12.
TEST_F(DelayedCallTest, RepeatingCallThatCancelsItselfRunsOnce) {
    timer->on_tick = [](Timer& t) { t.cancel_invoke(&Timer::tick); };
    timer->invoke_repeating(&Timer::tick, 0.1f, 0.1f);
    step(60);
    EXPECT_THAT(timer->ticks, ElementsAre(6));
}

TEST_F(DelayedCallTest, CallThatSchedulesItselfAgainFormsAChain) {
    timer->on_tick = [](Timer& t) {
        // The list holds 1, 2 and 3 entries at the three calls, so the first two schedule another
        // and the third ends the chain.
        if (t.ticks.size() < 3) t.invoke(&Timer::tick, 0.5f);
    };
    timer->invoke(&Timer::tick, 0.5f);
    step(frames_in(3.0));
    EXPECT_THAT(timer->ticks, ElementsAre(30, 60, 90));
}

// Both calls are due in frame 30 and tick, scheduled first, runs first. The cancel must therefore
// reach a call that is already due in the frame being worked through.
TEST_F(DelayedCallTest, CallThatCancelsAnotherDueInTheSameFrameStopsIt) {
    timer->on_tick = [](Timer& t) { t.cancel_invoke(&Timer::beep); };
    timer->invoke(&Timer::tick, 0.5f);
    timer->invoke(&Timer::beep, 0.5f);
    step(60);
    EXPECT_THAT(timer->ticks, ElementsAre(30));
    EXPECT_THAT(timer->beeps, IsEmpty());
}

// Tick runs in frame 30 and its call without delay comes in frame 31. Were it run in the same
// frame, a call that kept scheduling itself with no delay would never let the frame end.
TEST_F(DelayedCallTest, CallScheduledFromACallWithNoDelayWaitsForTheNextFrame) {
    timer->on_tick = [](Timer& t) { t.invoke(&Timer::beep, 0.f); };
    timer->invoke(&Timer::tick, 0.5f);
    step(30);
    EXPECT_THAT(timer->beeps, IsEmpty());
    step();
    EXPECT_THAT(timer->beeps, ElementsAre(31));
}

}  // namespace
}  // namespace holdout::test
