// World transforms of nested objects follow every change of an ancestor, however often they are read.

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

#include "engine_fixture.h"

namespace holdout::test {
namespace {

// Checks that a nested object's world position and rotation stay right when something above it
// changes after they have been read. Each case reads the child, applies one change to the family
// and compares the child with a copy of its ancestor chain built from local values and not read
// before. A value kept from the first read would differ from the copy. This tolerance allows for
// the rounding between the two ways of computing and is a hundredth of the least movement a case
// must cause.
constexpr float kTolerance = 1e-5f;

void expect_near(Vec3 actual, Vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, kTolerance);
    EXPECT_NEAR(actual.y, expected.y, kTolerance);
    EXPECT_NEAR(actual.z, expected.z, kTolerance);
}

// Compares component by component, so q and -q, which describe the same turn, count as different.
// Both sides therefore have to be composed in the same way, as the chain and its copy are.
void expect_near(Quat actual, Quat expected) {
    EXPECT_NEAR(actual.x, expected.x, kTolerance);
    EXPECT_NEAR(actual.y, expected.y, kTolerance);
    EXPECT_NEAR(actual.z, expected.z, kTolerance);
    EXPECT_NEAR(actual.w, expected.w, kTolerance);
}

// The world position and rotation of `o` from its local values alone, through a copy of its
// chain of ancestors that has never been read before.
struct FreshTransform {
    Vec3 position;
    Quat rotation;
};
FreshTransform fresh_transform(Scene& scene, const SceneObject& o) {
    std::vector<const SceneObject*> chain;
    // Inserting at the front puts the root first: for the child this gives grandparent, parent,
    // child. The chain follows the parents as they are now, so after a change of parent it is the
    // new chain.
    for (const SceneObject* a = &o; a; a = a->parent()) chain.insert(chain.begin(), a);
    SceneObject* copy = nullptr;
    for (const SceneObject* a : chain) {
        // The argument is read before the assignment, so each copy hangs under the one made before
        // it; the first gets null and becomes a root. The copies are added to the given scene and
        // stay there.
        copy = &scene.create_object("copy of " + a->name(), copy);
        copy->set_local_position(a->local_position());
        copy->set_local_rotation(a->local_rotation());
        copy->set_local_scale(a->local_scale());
    }
    // The first world values asked of the copies, after all local ones are set, so there is
    // nothing older for them to answer with.
    return {copy->position(), copy->rotation()};
}

// The objects of one test, owned by the scene. The changes get them by reference and may rearrange
// them.
struct Family {
    SceneObject* grandparent;
    SceneObject* parent;
    SceneObject* child;
    SceneObject* stranger;  // a root elsewhere
};

// One change above or at the child. Its name serves both the printed parameter and the test's
// name.
struct AncestorChange {
    const char* name;
    std::function<void(Family&)> change;
    friend void PrintTo(const AncestorChange& c, std::ostream* os) { *os << c.name; }
};

class TransformTest : public EngineTest, public ::testing::WithParamInterface<AncestorChange> {
  protected:
    // The child sits off its parent's origin so that turns and scales of the parent move it. With
    // the parent's scale of 2 its offset (1, 0, 1) counts as (2, 0, 2); with no offset, the cases
    // that turn or scale the parent would leave its position as it was.
    void SetUp() override {
        Scene& scene = empty_scene();
        family.grandparent = &scene.create_object("grandparent");
        family.parent = &scene.create_object("parent", family.grandparent);
        family.child = &scene.create_object("child", family.parent);
        family.stranger = &scene.create_object("stranger");
        family.grandparent->set_local_position({1, 2, 3});
        family.grandparent->set_local_rotation(Quat::euler(0, 30, 0));
        family.parent->set_local_position({0, 1, 4});
        family.parent->set_local_rotation(Quat::euler(10, 0, 0));
        family.parent->set_local_scale({2, 2, 2});
        family.child->set_local_position({1, 0, 1});
        family.stranger->set_local_position({-5, 0, 7});
        family.stranger->set_local_rotation(Quat::euler(0, -90, 0));
    }
    Family family{};
};

TEST_P(TransformTest, AChildReadBeforeAndAfterFollowsTheChange) {
    SceneObject& child = *family.child;
    // Reading position and rotation here gives the engine a chance to keep them, which is what the
    // change must then overrule.
    Vec3 before = child.position();
    (void)child.rotation();

    GetParam().change(family);

    // Built after the change and from local values, so it shows where the child belongs now.
    FreshTransform expected = fresh_transform(active_scene(), child);
    expect_near(child.position(), expected.position);
    expect_near(child.rotation(), expected.rotation);
    // Without this a change that did nothing would pass, as the old position would still match the
    // copy.
    EXPECT_GT(distance(child.position(), before), 1e-3f) << "the change moves the child";
}

INSTANTIATE_TEST_SUITE_P(
    Changes, TransformTest,
    ::testing::Values(AncestorChange{"grandparent_moved",
                                     [](Family& f) {
                                         // The grandparent is a root, so the child must shift by
                                         // the same (3, -2, -5) as it does.
                                         f.grandparent->set_local_position({4, 0, -2});
                                     }},
                      AncestorChange{
                          "grandparent_turned",
                          [](Family& f) { f.grandparent->set_local_rotation(Quat::euler(0, 120, 0)); }},
                      AncestorChange{"grandparent_placed_in_the_world",
                                     [](Family& f) {
                                         f.grandparent->set_position({9, 9, 9});
                                     }},
                      AncestorChange{"parent_scaled",
                                     [](Family& f) {
                                         // The scale differs by axis: the child's offset becomes
                                         // (3, 0, 0.5) before the parent's rotation is applied, so
                                         // the axes must not be mixed up.
                                         f.parent->set_local_scale({3, 1, 0.5f});
                                     }},
                      AncestorChange{"parent_placed_in_the_world",
                                     [](Family& f) {
                                         // A world position for a nested object has to be turned
                                         // into a local one through the grandparent, and the child
                                         // must follow the result.
                                         f.parent->set_position({0, 5, 0});
                                     }},
                      AncestorChange{"parent_turned_in_the_world",
                                     [](Family& f) { f.parent->set_rotation(Quat::euler(0, 0, 45)); }},
                      AncestorChange{"parent_looks_at_a_point",
                                     [](Family& f) {
                                         f.parent->look_at({10, 0, 10});
                                     }},
                      AncestorChange{"parent_moved_under_another_object",
                                     [](Family& f) { f.parent->set_parent(f.stranger); }},
                      AncestorChange{"parent_made_a_root", [](Family& f) { f.parent->set_parent(nullptr); }},
                      AncestorChange{"child_moved_under_another_object",
                                     [](Family& f) { f.child->set_parent(f.stranger); }},
                      AncestorChange{"moved_twice_read_in_between",
                                     [](Family& f) {
                                         f.grandparent->set_local_position({0, 0, 0});
                                         (void)f.child->position();
                                         // The read in between may have stored a new position, so
                                         // the second move has to make it out of date again.
                                         // Marking the child just once would leave it at the
                                         // first.
                                         f.grandparent->set_local_position({0, 3, 0});
                                     }},
                      AncestorChange{"parent_read_then_grandparent_moved",
                                     [](Family& f) {
                                         (void)f.parent->position();
                                         // Here the parent has been read again just before the
                                         // move, so both levels hold recent values and the news
                                         // has to reach the child through the parent.
                                         f.grandparent->set_local_position({-1, -1, -1});
                                     }}),
    [](const ::testing::TestParamInfo<AncestorChange>& info) { return info.param.name; });

// Runs without a parameter, so GetParam must not be called here. The fixture is shared for its
// family of objects.
TEST_F(TransformTest, AnObjectPlacedInTheWorldStaysThereWhenItsParentHasMovedSinceTheLastRead) {
    SceneObject& child = *family.child;
    (void)child.position();
    family.grandparent->set_local_position({0, 10, 0});
    // The world position is converted through the parent, which is out of date by now. With its
    // old place the child would be off by the grandparent's move of (-1, 8, -3) and land at (2,
    // 11, 0).
    child.set_position({3, 3, 3});
    expect_near(child.position(), {3, 3, 3});
}

}  // namespace
}  // namespace holdout::test
