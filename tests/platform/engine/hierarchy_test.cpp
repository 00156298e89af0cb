// Moving objects between parents: an object never goes under itself or its own descendant.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>

#include "engine_fixture.h"
#include "platform/engine/log.h"

namespace holdout::test {
namespace {

// Tries moves that would put an object under itself or its own descendant, and checks that each
// one is logged and changes nothing. Each case names two paths in the same three-level tree, which
// the test builds and looks them up in. A separate test makes two allowed moves, to show that the
// refusal doesn't go too far.
struct RefusedMove {
    const char* name;
    const char* moved;   // path of the object moved
    const char* target;  // path of the parent it is asked to go under
    friend void PrintTo(const RefusedMove& c, std::ostream* os) { *os << c.name; }
};

class RefusedMoveTest : public EngineTest, public ::testing::WithParamInterface<RefusedMove> {};

TEST_P(RefusedMoveTest, IsLoggedWithBothPathsAndLeavesTheTreeAsItWas) {
    Scene& scene = empty_scene();
    SceneObject& canvas = scene.create_object("Canvas");
    SceneObject& panel = scene.create_object("Panel", &canvas);
    scene.create_object("Button", &panel);
    SceneObject& moved = *scene.find(GetParam().moved);
    SceneObject& target = *scene.find(GetParam().target);
    SceneObject* parent_before = moved.parent();
    LogCapture logs;

    moved.set_parent(&target);

    EXPECT_TRUE(logs.contains(std::string("Cannot move ") + GetParam().moved + " under " + GetParam().target))
        << ::testing::PrintToString(logs.lines());
    EXPECT_EQ(moved.parent(), parent_before);
    EXPECT_EQ(scene.find("Canvas/Panel/Button")->path(), "Canvas/Panel/Button");
    // A move that detached the object before refusing would leave it behind as a second root.
    ASSERT_EQ(scene.roots().size(), 1u);
    // With a cycle this walk up the parents would never end.
    EXPECT_TRUE(target.active_in_hierarchy());
    // Canvas is above the target in each case, so switching it off must show at the target if the
    // chain of parents is still whole.
    canvas.set_active(false);
    EXPECT_FALSE(target.active_in_hierarchy());
}

INSTANTIATE_TEST_SUITE_P(
    Moves, RefusedMoveTest,
    ::testing::Values(RefusedMove{"under_its_child", "Canvas/Panel", "Canvas/Panel/Button"},
                      RefusedMove{"under_its_grandchild", "Canvas", "Canvas/Panel/Button"},
                      RefusedMove{"under_itself", "Canvas/Panel", "Canvas/Panel"}),
    [](const ::testing::TestParamInfo<RefusedMove>& info) { return info.param.name; });

// Shares the fixture but isn't parameterized, so GetParam() can't be used here.
TEST_F(RefusedMoveTest, AnObjectMayStillGoUnderASiblingOrAnotherBranch) {
    Scene& scene = empty_scene();
    SceneObject& canvas = scene.create_object("Canvas");
    SceneObject& panel = scene.create_object("Panel", &canvas);
    SceneObject& button = scene.create_object("Button", &panel);
    SceneObject& other = scene.create_object("Other", &canvas);
    LogCapture logs;

    // Panel takes Button along under Other. The next move then lifts Button out to Canvas, by now
    // three levels above it, which is allowed because Canvas is its ancestor and not its
    // descendant.
    panel.set_parent(&other);
    button.set_parent(&canvas);

    EXPECT_EQ(panel.path(), "Canvas/Other/Panel");
    EXPECT_EQ(button.path(), "Canvas/Button");
    EXPECT_FALSE(logs.contains("Cannot move"));
}

}  // namespace
}  // namespace holdout::test
