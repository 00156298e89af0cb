// Handles to objects and components: they exist until the end-of-frame destruction and
// report their target gone after it, or after its scene is unloaded.

#include <gtest/gtest.h>

#include "engine_fixture.h"

namespace holdout::testing {
namespace {

class Marker : public Component {};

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

    bool seen_in_late_update = false;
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

    load_scene("other", [](Scene& scene) { scene.create_object("root"); });
    for (const auto& r : refs) EXPECT_FALSE(r.exists());
    EXPECT_FALSE(probe_ref.exists());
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
    EXPECT_EQ(ObjectRef(o), o.get_component<Probe>()->object_ref());
}

}  // namespace
}  // namespace holdout::testing
