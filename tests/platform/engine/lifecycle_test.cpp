// Lifecycle hooks: their order on scene load, in the frame and at destruction, and how
// activation of a parent cascades to its children.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine_fixture.h"

namespace holdout::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The tests share the fixture's log, where each probe writes its label and the hook. take()
// returns the entries and empties the log, clear() drops them, and entries() only looks, so each
// expectation covers what happened since the last take or clear.
class LifecycleTest : public EngineTest {};

TEST_F(LifecycleTest, SceneLoadAwakesAndEnablesEachComponentThenStartsBeforeTheFirstFrame) {
    load_scene("level", [this](Scene& scene) {
        SceneObject& root = scene.create_object("root");
        root.add_component<Probe>(log, "a");
        root.add_component<Probe>(log, "b");
        scene.create_object("child", &root).add_component<Probe>(log, "c");
        // Nothing runs while the builder sets fields.
        EXPECT_THAT(log.entries(), IsEmpty());
    });
    // Awake and on_enable run as a pair for one component before the next gets either, parents
    // ahead of children. No step has run yet, so start is still to come.
    EXPECT_THAT(log.take(),
                ElementsAre("a.awake", "a.on_enable", "b.awake", "b.on_enable", "c.awake", "c.on_enable"));

    // Each phase finishes for all components before the next begins: "c" has started before "a"
    // gets its first update. The second step shows that start is not repeated.
    step();
    EXPECT_THAT(log.take(), ElementsAre("a.start", "b.start", "c.start", "a.update", "b.update", "c.update",
                                        "a.late_update", "b.late_update", "c.late_update"));
    step();
    EXPECT_THAT(log.take(), ElementsAre("a.update", "b.update", "c.update", "a.late_update", "b.late_update",
                                        "c.late_update"));
}

TEST_F(LifecycleTest, DestroyWaitsForTheEndOfTheFrameThenDisablesAndDestroys) {
    load_scene("level", [this](Scene& scene) {
        SceneObject& root = scene.create_object("root");
        // The object asks for its own end in the middle of the update phase, so hooks are still
        // due on it and on its neighbour "b".
        root.add_component<Probe>(log, "a").when(Hook::Update, [](Probe& p) { p.object().destroy(); });
        root.add_component<Probe>(log, "b");
    });
    log.clear();
    step();
    // Both components still get the rest of the frame, "b" even its update. Then both are disabled
    // before either is destroyed.
    EXPECT_THAT(log.take(),
                ElementsAre("a.start", "b.start", "a.update", "b.update", "a.late_update", "b.late_update",
                            "a.on_disable", "b.on_disable", "a.on_destroy", "b.on_destroy"));
    step(3);
    EXPECT_THAT(log.entries(), IsEmpty());
}

TEST_F(LifecycleTest, DestroyingAParentDisablesThenDestroysEveryDescendant) {
    empty_scene();
    SceneObject& root = probed("root", {"root"});
    SceneObject& child = probed("child", {"child"}, &root);
    probed("grandchild", {"grandchild"}, &child);
    SceneObject& sleeping = probed("sleeping", {"sleeping"}, &root);
    // Its on_disable runs here and is cleared from the log below, which is why the count further
    // down is 0 and not 1.
    sleeping.set_active(false);
    step();
    log.clear();

    root.destroy();
    step();
    // Only the order within each object is checked; which object goes first is left open.
    for (std::string label : {"root", "child", "grandchild"}) {
        SCOPED_TRACE(label);
        EXPECT_EQ(log.count(label + ".on_disable"), 1);
        EXPECT_EQ(log.count(label + ".on_destroy"), 1);
        EXPECT_LT(log.index_of(label + ".on_disable"), log.index_of(label + ".on_destroy"));
    }
    // Already disabled: it is only destroyed.
    EXPECT_EQ(log.count("sleeping.on_disable"), 0);
    EXPECT_EQ(log.count("sleeping.on_destroy"), 1);
}

TEST_F(LifecycleTest, AwakeAndStartRunOnceAcrossDeactivationAndReactivation) {
    empty_scene();
    SceneObject& o = probed("o", {"p"});
    auto& probe = *o.get_component<Probe>();
    step();
    // Each round is one frame off and one frame on. With the first enable that makes 1 + 3 = 4
    // enables against 3 disables, and with the first step 1 + 3 = 4 updates.
    for (int i = 0; i < 3; ++i) {
        o.set_active(false);
        step();
        o.set_active(true);
        step();
    }
    EXPECT_EQ(probe.calls(Hook::Awake), 1);
    EXPECT_EQ(probe.calls(Hook::Start), 1);
    EXPECT_EQ(probe.calls(Hook::OnEnable), 4);
    EXPECT_EQ(probe.calls(Hook::OnDisable), 3);
    // Frames while inactive have no update.
    EXPECT_EQ(probe.calls(Hook::Update), 4);
}

TEST_F(LifecycleTest, DeactivatingAParentCascadesToActiveDescendantsOnly) {
    empty_scene();
    SceneObject& parent = probed("parent", {"parent"});
    SceneObject& child = probed("child", {"child"}, &parent);
    probed("grandchild", {"grandchild"}, &child);
    SceneObject& off = probed("off", {"off"}, &parent);
    // This object is off by its own flag, so the parent's changes below must pass it by in both
    // directions.
    off.set_active(false);
    step();
    log.clear();

    // The cascade runs inside the call, parent first, and needs no step.
    parent.set_active(false);
    EXPECT_THAT(log.take(), ElementsAre("parent.on_disable", "child.on_disable", "grandchild.on_disable"));
    // The child's own flag is still on while its place in the hierarchy makes it inactive. That
    // kept flag is what lets it return with the parent.
    EXPECT_FALSE(child.active_in_hierarchy());
    EXPECT_TRUE(child.active_self());

    parent.set_active(true);
    EXPECT_THAT(log.take(), ElementsAre("parent.on_enable", "child.on_enable", "grandchild.on_enable"));
    EXPECT_FALSE(off.active_in_hierarchy());

    // With the parent active again, its own flag was all that held it back.
    off.set_active(true);
    EXPECT_THAT(log.take(), ElementsAre("off.on_enable"));
}

TEST_F(LifecycleTest, ReparentingUnderAnInactiveObjectDisables) {
    empty_scene();
    SceneObject& box = probed("box", {"box"});
    SceneObject& item = probed("item", {"item"});
    box.set_active(false);
    log.clear();

    // The item's own flag is not touched. It stops only because its new parent is inactive, so
    // moving it back out to the root enables it again.
    item.set_parent(&box);
    EXPECT_THAT(log.take(), ElementsAre("item.on_disable"));
    item.set_parent(nullptr);
    EXPECT_THAT(log.take(), ElementsAre("item.on_enable"));
}

TEST_F(LifecycleTest, DisabledComponentAwakesButGetsNoEnableStartOrUpdateUntilEnabled) {
    Probe* off = nullptr;
    load_scene("level", [&](Scene& scene) {
        SceneObject& o = scene.create_object("o");
        off = &o.add_component<Probe>(log, "off");
        // Set while the scene is being built, before any hook has run. Awake depends on the object
        // being active and not on the component being enabled, so it still comes.
        off->set_enabled(false);
    });
    step(3);
    EXPECT_THAT(log.take(), ElementsAre("off.awake"));

    // Enabling calls on_enable at once, but start waits for the next frame and comes just before
    // the first update.
    off->set_enabled(true);
    EXPECT_THAT(log.take(), ElementsAre("off.on_enable"));
    step();
    EXPECT_THAT(log.take(), ElementsAre("off.start", "off.update", "off.late_update"));

    off->set_enabled(false);
    EXPECT_THAT(log.take(), ElementsAre("off.on_disable"));
    step();
    EXPECT_THAT(log.entries(), IsEmpty());
}

TEST_F(LifecycleTest, ObjectBuiltInactiveAwakesOnlyWhenFirstActivated) {
    SceneObject* sleeper = nullptr;
    load_scene("level", [&](Scene& scene) {
        SceneObject& panel = scene.create_object("panel");
        // The panel has no probe of its own; the button under it is held back only by its parent
        // being inactive.
        panel.set_active(false);
        scene.create_object("button", &panel).add_component<Probe>(log, "button");
        sleeper = &panel;
    });
    // Several frames pass to show that awake is put off until activation and not merely by a
    // frame.
    step(5);
    EXPECT_THAT(log.entries(), IsEmpty());

    // The first activation makes up for the missed awake within the call itself, ahead of
    // on_enable.
    sleeper->set_active(true);
    EXPECT_THAT(log.take(), ElementsAre("button.awake", "button.on_enable"));
    step();
    EXPECT_THAT(log.take(), ElementsAre("button.start", "button.update", "button.late_update"));
}

TEST_F(LifecycleTest, ComponentAddedToALiveObjectAwakesAtOnceAndStartsOnTheNextFrame) {
    empty_scene();
    SceneObject& o = probed("o", {"first"});
    step();
    log.clear();
    // Adds a component while the update phase is running, which must not upset the pass over the
    // components. The hook then clears itself, or the next frame would add another probe.
    o.get_component<Probe>()->when(Hook::Update, [this](Probe& p) {
        p.object().add_component<Probe>(log, "added");
        p.when(Hook::Update, nullptr);
    });

    step();
    // The newcomer is awake before the hook returns, yet it gets neither update nor late_update in
    // this frame, because it has not started.
    EXPECT_THAT(log.take(),
                ElementsAre("first.update", "added.awake", "added.on_enable", "first.late_update"));
    // Its start runs ahead of every update of the frame, including that of the older component.
    step();
    EXPECT_THAT(log.take(), ElementsAre("added.start", "first.update", "added.update", "first.late_update",
                                        "added.late_update"));
}

TEST_F(LifecycleTest, ChildCreatedUnderALiveParentJoinsTheLifecycle) {
    empty_scene();
    SceneObject& parent = probed("parent", {"parent"});
    step();
    log.clear();

    // The parent is already live, so the child's first two hooks come before the next step.
    probed("child", {"child"}, &parent);
    EXPECT_THAT(log.take(), ElementsAre("child.awake", "child.on_enable"));
    step();
    EXPECT_EQ(log.count("child.start"), 1);
}

TEST_F(LifecycleTest, RootCreatedInALiveSceneJoinsTheLifecycleAtOnce) {
    empty_scene();
    // The persistent scene is live alongside the active one, and an object made in either gets the
    // same treatment. The scene's name serves as the probe's label, so the log tells them apart.
    for (Scene* scene : {&active_scene(), &scenes().persistent_scene()}) {
        SceneObject& o = scene->create_object("spawned");
        o.add_component<Probe>(log, scene->name());
        EXPECT_TRUE(o.is_alive()) << scene->name();
    }
    EXPECT_THAT(log.take(), ElementsAre("test.awake", "test.on_enable", "DontDestroyOnLoad.awake",
                                        "DontDestroyOnLoad.on_enable"));
    step();
    EXPECT_EQ(log.count("test.update"), 1);
    EXPECT_EQ(log.count("DontDestroyOnLoad.update"), 1);
}

// Reads in awake a field that the template sets after adding it.
class Configured : public Component {
  public:
    int damage = 0;
    // Starts at -1 so that a failure shows its cause: -1 means awake did not run, 0 means it ran
    // before the template had set damage.
    int damage_at_awake = -1;
    void awake() override { damage_at_awake = damage; }
};

TEST_F(LifecycleTest, InstantiateRunsHooksOnlyOnceTheTemplateHasSetItsFields) {
    empty_scene();
    SceneObject& kept = scenes().persistent_scene().create_object("kept");
    // The template sets damage after add_component has returned. In a live scene that call would
    // normally awake the component at once, so instantiate has to hold the hooks back until the
    // whole tree is built, child included.
    ObjectTemplate bullet = [](Scene& scene) -> SceneObject& {
        SceneObject& o = scene.create_object("bullet");
        o.add_component<Configured>().damage = 25;
        scene.create_object("trail", &o).add_component<Configured>().damage = 5;
        return o;
    };
    // The null parent puts the object in the active scene. The cast is needed because a bare
    // nullptr beside a pointer gives the list no single element type.
    for (SceneObject* parent : {static_cast<SceneObject*>(nullptr), &kept}) {
        SceneObject& o = world().instantiate(bullet, {1, 2, 3}, {}, parent);
        SCOPED_TRACE(parent ? "under a persistent object" : "in the active scene");
        EXPECT_TRUE(o.is_alive());
        EXPECT_EQ(o.get_component<Configured>()->damage_at_awake, 25);
        EXPECT_EQ(o.child("trail")->get_component<Configured>()->damage_at_awake, 5);
        EXPECT_EQ(o.position(), (Vec3{1, 2, 3}));
        EXPECT_EQ(o.parent(), parent);
    }
}

TEST_F(LifecycleTest, DeactivatingInsideAHookStopsTheCascadeWithoutCrashing) {
    empty_scene();
    SceneObject& parent = probed("parent", {"parent"});
    SceneObject& child = probed("child", {"child"}, &parent);
    step();
    // The child turns its parent back on as soon as it is switched off with it.
    child.get_component<Probe>()->when(Hook::OnDisable, [&parent](Probe&) { parent.set_active(true); });
    log.clear();

    parent.set_active(false);
    // The inner call came later and wins: parent and child both end up active although the outer
    // call was to switch them off.
    EXPECT_TRUE(parent.active_in_hierarchy());
    EXPECT_TRUE(child.get_component<Probe>()->is_running());
    step();
    // Exactly one update in one frame shows that being disabled and enabled in the middle of the
    // cascade did not enter the child twice.
    EXPECT_EQ(log.count("child.update"), 1);
}

TEST_F(LifecycleTest, UnloadingTheSceneDisablesThenDestroysItsObjects) {
    load_scene("first", [this](Scene& scene) { scene.create_object("o").add_component<Probe>(log, "old"); });
    step();
    log.clear();

    // The old scene is taken down completely before the first hook of the new one, so the two sets
    // of objects do not overlap.
    load_scene("second", [this](Scene& scene) { scene.create_object("o").add_component<Probe>(log, "new"); });
    EXPECT_THAT(log.take(), ElementsAre("old.on_disable", "old.on_destroy", "new.awake", "new.on_enable"));
    step();
    EXPECT_EQ(log.count("old.update"), 0);
    EXPECT_EQ(log.count("new.update"), 1);
}

}  // namespace
}  // namespace holdout::test
