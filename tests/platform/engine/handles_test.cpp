// Handles to objects and components: they exist until the end-of-frame destruction and
// report their target gone after it, or after its scene is unloaded.

#include <gtest/gtest.h>

#include <functional>

#include "engine_fixture.h"
#include "platform/engine/interface_ref.h"

namespace holdout::test {
namespace {

// Follows three kinds of handle, to an object, to a component and to an interface that a component
// implements, through the life of their target. A handle still reports its target after destroy()
// and loses it when the frame ends, or when the scene is unloaded. The tests therefore check on
// both sides of a step(). The last test follows handles whose target is gone or was never set, and
// expects the program to abort with a message that says which kind of handle it was.
class Marker : public Component {};

// An interface a lower layer would own, and a component above that implements it.
class Listener {
  public:
    virtual ~Listener() = default;
    virtual void hear() = 0;
};
class HeardCount : public Component, public Listener {
  public:
    void hear() override { ++heard; }
    int heard = 0;
};
// Implements the interface without being a component, so a handle has nothing that could tell it
// when the target is gone.
class PlainListener : public Listener {
  public:
    void hear() override {}
};

class HandlesTest : public EngineTest {
  protected:
    void SetUp() override { empty_scene(); }
};

TEST_F(HandlesTest, UnsetHandlesReportNothing) {
    ObjectRef object;
    Ref<Marker> component;
    EXPECT_FALSE(object.exists());
    EXPECT_EQ(object.get(), nullptr);
    EXPECT_FALSE(component.exists());
    EXPECT_EQ(component.get(), nullptr);
}

TEST_F(HandlesTest, HandlesExistUntilTheEndOfTheFrameInWhichTheObjectIsDestroyed) {
    SceneObject& parent = probed("parent", {"parent"});
    SceneObject& child = active_scene().create_object("child", &parent);
    ObjectRef parent_ref(parent);
    ObjectRef child_ref(child);
    Ref<Probe> probe_ref(parent.get_component<Probe>());
    Ref<Marker> marker_ref(&child.add_component<Marker>());

    // Starts out false, so the test also fails if the late update never runs.
    bool seen_in_late_update = false;
    // Only the parent is destroyed; the child and its Marker must go with it. The late update of
    // the same frame then looks at all four handles before the destruction takes place.
    parent.get_component<Probe>()->when(Hook::Update, [](Probe& p) { p.object().destroy(); });
    parent.get_component<Probe>()->when(Hook::LateUpdate, [&](Probe&) {
        seen_in_late_update =
            parent_ref.exists() && child_ref.exists() && probe_ref.exists() && marker_ref.exists();
    });
    step();
    EXPECT_TRUE(seen_in_late_update);
    EXPECT_FALSE(parent_ref.exists());
    EXPECT_FALSE(child_ref.exists());
    EXPECT_FALSE(probe_ref.exists());
    EXPECT_FALSE(marker_ref.exists());
    EXPECT_EQ(parent_ref.get(), nullptr);
    EXPECT_EQ(marker_ref.get(), nullptr);
    EXPECT_FALSE(static_cast<bool>(child_ref));
}

TEST_F(HandlesTest, SceneUnloadMakesEveryHandleIntoItReportGone) {
    SceneObject& root = probed("root", {"root"});
    SceneObject& child = active_scene().create_object("child", &root);
    std::vector<ObjectRef> refs{ObjectRef(root), ObjectRef(child)};
    Ref<Probe> probe_ref(root.get_component<Probe>());
    step();

    // The new scene has a "root" of its own, so a handle that looked its target up by name would
    // wrongly come back to life.
    load_scene("other", [](Scene& scene) { scene.create_object("root"); });
    for (const auto& r : refs) EXPECT_FALSE(r.exists());
    EXPECT_FALSE(probe_ref.exists());
    // Looks again after a frame has run in the new scene, as a handle must not recover later
    // either.
    step();
    for (const auto& r : refs) EXPECT_FALSE(r.exists());
    EXPECT_FALSE(probe_ref.exists());
}

TEST_F(HandlesTest, ComponentHandleConvertsToItsBaseAndComparesByTarget) {
    SceneObject& o = probed("o", {"p"});
    Ref<Probe> probe(o.get_component<Probe>());
    Ref<Component> base = probe;
    EXPECT_TRUE(base.exists());
    EXPECT_EQ(base.get(), static_cast<Component*>(probe.get()));
    // Two handles made separately are equal because they have the same target.
    EXPECT_EQ(ObjectRef(o), o.get_component<Probe>()->object_ref());
}

TEST_F(HandlesTest, InterfaceHandleReachesTheComponentUntilItIsDestroyed) {
    SceneObject& o = active_scene().create_object("listener");
    HeardCount& component = o.add_component<HeardCount>();
    InterfaceRef<Listener> listener(&component);
    // Looks the component up by the interface it implements rather than by its own type.
    InterfaceRef<Listener> found(o.get_component<Listener>());
    ASSERT_TRUE(listener.exists());
    // The Listener part of the object can lie at another address than its Component part, so the
    // pointers are compared as Listener pointers.
    EXPECT_EQ(listener.get(), static_cast<Listener*>(&component));
    EXPECT_TRUE(listener == found);
    listener->hear();
    EXPECT_EQ(component.heard, 1);

    o.destroy();
    EXPECT_TRUE(listener.exists()) << "until the end of the frame";
    step();
    EXPECT_FALSE(listener.exists());
    EXPECT_FALSE(static_cast<bool>(found));
    EXPECT_EQ(listener.get(), nullptr);
}

TEST_F(HandlesTest, InterfaceHandleToSomethingThatIsNoComponentStaysEmpty) {
    PlainListener plain;
    InterfaceRef<Listener> listener(&plain);
    EXPECT_FALSE(listener.exists()) << "only components can tell when they are gone";
    EXPECT_EQ(listener.get(), nullptr);
}

using HandlesDeathTest = HandlesTest;

struct GoneTargetCase {
    const char* what;
    // Makes a handle whose target is gone and follows it with * or ->.
    std::function<void()> follow;
    // A regular expression searched for in the error output of the dying process. The ".*" leaves
    // room for namespaces in front of the type name.
    const char* message;
};

TEST_F(HandlesDeathTest, FollowingAHandleToAGoneTargetAbortsAndSaysWhatWasGone) {
    const GoneTargetCase cases[] = {
        {"a freed object",
         [this] {
             ObjectRef ref(active_scene().create_object("crate"));
             // Following the handle is still allowed here, since the object stays until step()
             // ends the frame.
             ref->destroy();
             step();
             (void)*ref;
         },
         "ObjectRef dereferenced, but its object is gone"},
        {"a destroyed object still held elsewhere",
         [this] {
             SceneObject& crate = active_scene().create_object("crate");
             // Keeps the object's memory alive beyond its destruction. The handle must still
             // refuse it, and can now name the object, unlike in the case above, where nothing
             // else holds it.
             std::shared_ptr<SceneObject> held = crate.shared_from_this();
             ObjectRef ref(crate);
             crate.destroy();
             step();
             (void)ref->name();
         },
         "ObjectRef dereferenced after its object \"crate\" was destroyed"},
        {"an unset object handle", [] { (void)*ObjectRef(); },
         "ObjectRef dereferenced, but its object is gone"},
        {"a destroyed component",
         [this] {
             SceneObject& o = active_scene().create_object("marked");
             Ref<Marker> ref(&o.add_component<Marker>());
             o.destroy();
             step();
             (void)ref->enabled();
         },
         "Ref<.*Marker> dereferenced, but its component is gone"},
        {"a destroyed listener",
         [this] {
             SceneObject& o = active_scene().create_object("listener");
             InterfaceRef<Listener> ref(&o.add_component<HeardCount>());
             o.destroy();
             step();
             ref->hear();
         },
         "InterfaceRef<.*Listener> dereferenced, but its component is gone"},
    };
    for (const GoneTargetCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The statement runs in a child process, so neither the abort nor the objects it creates
        // touch this one, and each case starts from the same empty scene.
        EXPECT_DEATH(c.follow(), c.message);
    }
}

}  // namespace
}  // namespace holdout::test
