// update and late_update each frame: only components whose type overrides a hook are called
// for it, and changes made during a walk take effect as the frame's order says.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <ostream>

#include "engine_fixture.h"

namespace holdout::test {
namespace {

using ::testing::ElementsAreArray;

// Checks which components a frame calls, and in what order when components change while the frame
// runs. The first suite adds one component type per case beside twenty idle ones, then compares
// its counters and the world's own hook counts with the calls expected. The second puts three
// Probes on one object, attaches an action to one of them and compares the logs of the next two
// frames with expected lists. The counters sit in a shared base that overrides neither hook, so
// one test body can read them for each type.
class Counted : public Component {
  public:
    int updates = 0;
    int late_updates = 0;
};

class UpdatesOnly : public Counted {
  public:
    void update() override { ++updates; }
};

class LateUpdatesOnly : public Counted {
  public:
    void late_update() override { ++late_updates; }
};

// Serves both as the idle neighbour and as the case that expects no frame calls. `started` shows
// that having no frame hooks doesn't keep a component from being started.
class NoFrameHooks : public Counted {
  public:
    void start() override { started = true; }
    bool started = false;
};

// Overrides nothing itself: the hook comes from its base.
class InheritsUpdate : public UpdatesOnly {};

// The overrides are private here. C++ checks access where a call names the method, not on the
// override it lands in, so a call through the base still arrives, and detecting the override has
// to work just as well.
class UpdatesPrivately : public Counted {
    void update() override { ++updates; }
    void late_update() override { ++late_updates; }
};

struct HookCase {
    const char* name;
    std::function<Counted&(SceneObject&)> add;
    int updates_per_frame;
    int late_updates_per_frame;
    // GoogleTest finds this through argument-dependent lookup and prints the case's name instead
    // of its raw bytes.
    friend void PrintTo(const HookCase& c, std::ostream* os) { *os << c.name; }
};

class FrameHookTest : public EngineTest, public ::testing::WithParamInterface<HookCase> {};

TEST_P(FrameHookTest, OnlyTheHooksTheTypeOverridesAreCalledEachFrame) {
    const HookCase& c = GetParam();
    empty_scene();
    SceneObject& o = active_scene().create_object("o");
    // Quiet neighbours: they cost the frame nothing.
    for (int i = 0; i < 20; ++i) o.add_component<NoFrameHooks>();
    Counted& counted = c.add(o);
    step(3);

    EXPECT_EQ(counted.updates, 3 * c.updates_per_frame);
    EXPECT_EQ(counted.late_updates, 3 * c.late_updates_per_frame);
    // Counts the last frame alone, over the whole world. For a type with one update this must be
    // 1; a count of 21 would mean the idle neighbours were visited too.
    EXPECT_EQ(world().hook_calls_last_frame().updates, static_cast<size_t>(c.updates_per_frame));
    EXPECT_EQ(world().hook_calls_last_frame().late_updates, static_cast<size_t>(c.late_updates_per_frame));
    EXPECT_TRUE(o.get_component<NoFrameHooks>()->started) << "a component without frame hooks still starts";
}

// The lambdas spell out `-> Counted&` because a deduced return type would drop the reference and
// yield a copy, whose counters never move. The last argument builds test names, so the case names
// must be unique and keep to letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Types, FrameHookTest,
    ::testing::Values(
        HookCase{"update_only", [](SceneObject& o) -> Counted& { return o.add_component<UpdatesOnly>(); }, 1,
                 0},
        HookCase{"late_update_only",
                 [](SceneObject& o) -> Counted& { return o.add_component<LateUpdatesOnly>(); }, 0, 1},
        HookCase{"neither", [](SceneObject& o) -> Counted& { return o.add_component<NoFrameHooks>(); }, 0, 0},
        HookCase{"inherited_from_its_base",
                 [](SceneObject& o) -> Counted& { return o.add_component<InheritsUpdate>(); }, 1, 0},
        HookCase{"both_as_private_overrides",
                 [](SceneObject& o) -> Counted& { return o.add_component<UpdatesPrivately>(); }, 1, 1}),
    [](const ::testing::TestParamInfo<HookCase>& info) { return info.param.name; });

// Three Probes on one object, in the order first, second, third; `arrange` attaches actions.
struct WalkCase {
    const char* name;
    std::function<void(Probe& first, Probe& second, Probe& third)> arrange;
    std::vector<std::string> frame;  // the frame's update and late update calls, in order
    std::vector<std::string> next_frame;
    friend void PrintTo(const WalkCase& c, std::ostream* os) { *os << c.name; }
};

class WalkChangeTest : public EngineTest, public ::testing::WithParamInterface<WalkCase> {
  protected:
    // Runs one frame and returns its calls. take() empties the log, so a second call sees only its
    // own frame. Entries of other hooks, such as on_disable, are left out, and both suffixes are
    // needed because "first.late_update" does not end in ".update".
    std::vector<std::string> frame_calls() {
        step();
        std::vector<std::string> calls;
        for (const std::string& entry : log.take())
            if (entry.ends_with(".update") || entry.ends_with(".late_update")) calls.push_back(entry);
        return calls;
    }
};

TEST_P(WalkChangeTest, ChangesDuringTheWalkTakeEffectInOrder) {
    empty_scene();
    SceneObject& o = probed("o", {"first", "second", "third"});
    // Gets the first frame, with its start calls, out of the way before the actions are attached.
    step();
    auto probes = o.get_components<Probe>();
    GetParam().arrange(*probes[0], *probes[1], *probes[2]);
    log.clear();

    // Each frame_calls() steps the world, so these two lines must stay in this order.
    EXPECT_THAT(frame_calls(), ElementsAreArray(GetParam().frame));
    EXPECT_THAT(frame_calls(), ElementsAreArray(GetParam().next_frame));
}

INSTANTIATE_TEST_SUITE_P(
    Changes, WalkChangeTest,
    ::testing::Values(
        WalkCase{"update_disables_a_later_component",
                 [](Probe& first, Probe& second, Probe&) {
                     // `second` comes later in the same walk, so it already misses this frame's
                     // update as well as its late update.
                     first.when(Hook::Update, [&second](Probe& p) {
                         second.set_enabled(false);
                         // Removes the action so that it acts in one frame only. The Probe runs a
                         // copy, so clearing the stored action from inside it is fine.
                         p.when(Hook::Update, nullptr);
                     });
                 },
                 {"first.update", "third.update", "first.late_update", "third.late_update"},
                 {"first.update", "third.update", "first.late_update", "third.late_update"}},
        WalkCase{"update_disables_an_earlier_component_which_misses_its_late_update",
                 [](Probe& first, Probe&, Probe& third) {
                     // `first` has already had its update by now, so this frame costs it only the
                     // late update. From the next frame on it gets neither.
                     third.when(Hook::Update, [&first](Probe& p) {
                         first.set_enabled(false);
                         p.when(Hook::Update, nullptr);
                     });
                 },
                 {"first.update", "second.update", "third.update", "second.late_update", "third.late_update"},
                 {"second.update", "third.update", "second.late_update", "third.late_update"}},
        WalkCase{"late_update_disables_a_later_component",
                 [](Probe& first, Probe&, Probe& third) {
                     // All updates are over at this point, so `third` loses just its late update
                     // in this frame.
                     first.when(Hook::LateUpdate, [&third](Probe& p) {
                         third.set_enabled(false);
                         p.when(Hook::LateUpdate, nullptr);
                     });
                 },
                 {"first.update", "second.update", "third.update", "first.late_update", "second.late_update"},
                 {"first.update", "second.update", "first.late_update", "second.late_update"}},
        WalkCase{"a_component_switched_off_and_on_again_goes_to_the_end",
                 [](Probe& first, Probe&, Probe&) {
                     // Its update has run and isn't repeated in this frame, but its new place at
                     // the end already shows in the late updates. The next frame uses that order
                     // for both walks.
                     first.when(Hook::Update, [](Probe& p) {
                         p.set_enabled(false);
                         p.set_enabled(true);
                         p.when(Hook::Update, nullptr);
                     });
                 },
                 {"first.update", "second.update", "third.update", "second.late_update", "third.late_update",
                  "first.late_update"},
                 {"second.update", "third.update", "first.update", "second.late_update", "third.late_update",
                  "first.late_update"}},
        WalkCase{"a_destroyed_object_finishes_the_frame",
                 [](Probe& first, Probe&, Probe&) {
                     // Destruction waits for the end of the frame, so all three Probes still get
                     // both calls, and the next frame has none.
                     first.when(Hook::Update, [](Probe& p) {
                         p.object().destroy();
                         p.when(Hook::Update, nullptr);
                     });
                 },
                 {"first.update", "second.update", "third.update", "first.late_update", "second.late_update",
                  "third.late_update"},
                 {}}),
    [](const ::testing::TestParamInfo<WalkCase>& info) { return info.param.name; });

}  // namespace
}  // namespace holdout::test
