// Look-up by tag: active objects only, in the active scene and the persistent one.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>

#include "engine_fixture.h"

namespace holdout::test {
namespace {

// Checks that look-ups by tag give the active objects of the active and persistent scenes, in
// hierarchy order, and leave out scenes still loading or already freed. The simple tests build a
// scene and ask the world directly; the parameterised ones ask once, change a small tree and ask
// again, so an answer kept from the first look-up shows up as wrong. The engine helpers are made
// public here because the changes are free lambdas that get the fixture as an argument.
class TagsTest : public EngineTest {
  public:
    using EngineTest::active_scene;
    using EngineTest::empty_scene;
    using EngineTest::step;

  protected:
    // Creates the object first and tags it afterwards, so the tag arrives as a change to an object
    // already in the tree. A null parent makes it a root of the scene.
    SceneObject& tagged(Scene& scene, const std::string& name, const std::string& tag,
                        SceneObject* parent = nullptr) {
        SceneObject& o = scene.create_object(name, parent);
        o.set_tag(tag);
        return o;
    }
};

TEST_F(TagsTest, FindsActiveObjectsOnlyAcrossTheActiveAndPersistentScenes) {
    SceneObject* hidden_parent = nullptr;
    SceneObject* switched_off = nullptr;
    load_scene("level", [&](Scene& scene) {
        tagged(scene, "enemy", "Enemy");
        switched_off = &tagged(scene, "sleeping enemy", "Enemy");
        switched_off->set_active(false);
        hidden_parent = &scene.create_object("hidden");
        tagged(scene, "hidden enemy", "Enemy", hidden_parent);
        // Switched off after its child was added. The child's own flag stays on, so it is hidden
        // through its parent alone, unlike the sleeping enemy, which is off itself.
        hidden_parent->set_active(false);
        tagged(scene, "player", "Player");
    });
    tagged(scenes().persistent_scene(), "ads", "ads_obj");
    tagged(scenes().persistent_scene(), "kept enemy", "Enemy");

    ObjectRef ads = world().find_with_tag("ads_obj");
    ASSERT_TRUE(ads.exists());
    EXPECT_EQ(ads->name(), "ads");
    EXPECT_EQ(world().find_with_tag("Player")->name(), "player");
    EXPECT_FALSE(world().find_with_tag("Nobody").exists());

    std::vector<std::string> enemies;
    for (const ObjectRef& e : world().find_all_with_tag("Enemy")) enemies.push_back(e->name());
    // Sorted because this test is about which objects are found; their order is checked in
    // TagIndexTest.
    std::sort(enemies.begin(), enemies.end());
    EXPECT_EQ(enemies, (std::vector<std::string>{"enemy", "kept enemy"}));

    hidden_parent->set_active(true);
    switched_off->set_active(true);
    // The two found before, plus the sleeping enemy and the child of the hidden parent, which
    // becomes active without being touched itself.
    EXPECT_EQ(world().find_all_with_tag("Enemy").size(), 4u);
    world().find_with_tag("Player")->set_active(false);
    EXPECT_FALSE(world().find_with_tag("Player").exists());
}

// The ten frames are enough to build the scene, but its objects count only once it is active. The
// same look-up finds nothing before activation and the boss one frame after it is allowed.
TEST_F(TagsTest, ObjectsOfASceneStillLoadingAreNotFound) {
    empty_scene();
    scenes().register_scene("next", [this](Scene& scene) { tagged(scene, "boss", "Boss"); });
    auto load = scenes().load_async("next");
    load->set_allow_scene_activation(false);
    step(10);
    EXPECT_FALSE(world().find_with_tag("Boss").exists());
    load->set_allow_scene_activation(true);
    step();
    EXPECT_TRUE(world().find_with_tag("Boss").exists());
}

TEST_F(TagsTest, MainCameraIsTheActiveObjectTaggedSo) {
    empty_scene();
    SceneObject& camera = tagged(active_scene(), "Main Camera", "MainCamera");
    camera.bring_to_life();
    EXPECT_EQ(world().main_camera(), &camera);
    camera.set_active(false);
    // With its one tagged object inactive the world reports null, so callers have to expect having
    // no main camera.
    EXPECT_EQ(world().main_camera(), nullptr);
}

// A small tree whose objects are all tagged "T", tagged in an order that is not the tree's:
//   a (a1, a2), b (b1)
// The look-ups run once before each change, so that what they keep between calls is put to test.
using Objects = std::map<std::string, SceneObject*>;

// One case of TagIndexTest: a change to the tree and the names that must be found after it. The
// name also becomes the last part of the test's name, so it has to be unique and made of letters,
// digits and underscores.
struct TreeChange {
    const char* name;
    std::function<void(Objects&, TagsTest&)> change;
    std::vector<std::string> found;  // in order
    // GoogleTest finds this by argument-dependent look-up and prints the case's name; otherwise it
    // would dump the bytes of the struct.
    friend void PrintTo(const TreeChange& c, std::ostream* os) { *os << c.name; }
};

class TagIndexTest : public TagsTest, public ::testing::WithParamInterface<TreeChange> {
  protected:
    void SetUp() override {
        Scene& scene = empty_scene();
        // The roots come first because the lines below look them up as parents. A name not yet in
        // the map would yield null, and the child would silently become a root.
        for (const char* name : {"a", "b"}) objects[name] = &scene.create_object(name);
        objects["b1"] = &scene.create_object("b1", objects["b"]);
        objects["a1"] = &scene.create_object("a1", objects["a"]);
        objects["a2"] = &scene.create_object("a2", objects["a"]);
        // Tagged in the order b1, a2, b, a1, a, so an index that answered in the order of tagging
        // would not give the expected a, a1, a2, b, b1.
        for (const char* name : {"b1", "a2", "b", "a1", "a"}) objects[name]->set_tag("T");
    }
    std::vector<std::string> found_names() {
        std::vector<std::string> names;
        for (const ObjectRef& o : world().find_all_with_tag("T")) names.push_back(o->name());
        return names;
    }

  public:
    Objects objects;
};

TEST_P(TagIndexTest, FindsTheActiveTaggedObjectsInHierarchyOrder) {
    // Besides checking the starting order, these two look-ups make the world answer before the
    // change, so that both kinds of query are tested against anything they kept.
    ASSERT_EQ(found_names(), (std::vector<std::string>{"a", "a1", "a2", "b", "b1"}));
    ASSERT_EQ(world().find_with_tag("T")->name(), "a");

    GetParam().change(objects, *this);

    EXPECT_EQ(found_names(), GetParam().found);
    ObjectRef first = world().find_with_tag("T");
    // An empty list has no front to compare with, so a case that expects nothing checks for an
    // empty reference instead.
    if (GetParam().found.empty()) {
        EXPECT_FALSE(first.exists());
    } else {
        ASSERT_TRUE(first.exists());
        EXPECT_EQ(first->name(), GetParam().found.front());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Changes, TagIndexTest,
    ::testing::Values(
        TreeChange{"a_child_moves_to_a_later_root",
                   [](Objects& o, TagsTest&) { o["a1"]->set_parent(o["b"]); },
                   {"a", "a2", "b", "b1", "a1"}},
        TreeChange{"a_root_moves_under_an_early_child",
                   [](Objects& o, TagsTest&) { o["b"]->set_parent(o["a1"]); },
                   {"a", "a1", "b", "b1", "a2"}},
        TreeChange{"a_child_becomes_the_last_root",
                   [](Objects& o, TagsTest&) { o["a1"]->set_parent(nullptr); },
                   {"a", "a2", "b", "b1", "a1"}},
        TreeChange{"a_late_child_of_an_early_root",
                   [](Objects& o, TagsTest& t) { t.active_scene().create_object("a3", o["a"]).set_tag("T"); },
                   {"a", "a1", "a2", "a3", "b", "b1"}},
        TreeChange{
            "a_parent_is_deactivated", [](Objects& o, TagsTest&) { o["a"]->set_active(false); }, {"b", "b1"}},
        TreeChange{"a_child_is_deactivated",
                   [](Objects& o, TagsTest&) { o["a1"]->set_active(false); },
                   {"a", "a2", "b", "b1"}},
        TreeChange{"a_child_moves_under_an_inactive_object",
                   [](Objects& o, TagsTest&) {
                       o["b"]->set_active(false);
                       // The moved child keeps its own flag but now hangs under an inactive
                       // parent. It drops out along with b and b1, leaving a and a1.
                       o["a2"]->set_parent(o["b"]);
                   },
                   {"a", "a1"}},
        TreeChange{"every_object_is_deactivated_then_the_last_again",
                   [](Objects& o, TagsTest&) {
                       o["a"]->set_active(false);
                       o["b"]->set_active(false);
                       // Brings b1 back as well, since only its parent's flag had been changed.
                       o["b"]->set_active(true);
                   },
                   {"b", "b1"}},
        TreeChange{"an_object_is_retagged",
                   [](Objects& o, TagsTest&) { o["a"]->set_tag("U"); },
                   {"a1", "a2", "b", "b1"}},
        TreeChange{"an_object_is_retagged_and_back",
                   [](Objects& o, TagsTest&) {
                       o["a"]->set_tag("U");
                       // The tag is given back last, but a must return to the front, where the
                       // hierarchy puts it, and not to the end.
                       o["a"]->set_tag("T");
                   },
                   {"a", "a1", "a2", "b", "b1"}},
        TreeChange{"an_untagged_object_takes_the_tag",
                   [](Objects&, TagsTest& t) {
                       SceneObject& c = t.active_scene().create_object("c");
                       // Gives the object another tag first, so it has to leave the entry for "U"
                       // as it joins "T". As the newest root it comes last.
                       c.set_tag("U");
                       c.set_tag("T");
                   },
                   {"a", "a1", "a2", "b", "b1", "c"}},
        TreeChange{"a_destroyed_parent_is_gone_before_the_end_of_the_frame",
                   [](Objects& o, TagsTest&) { o["a"]->destroy(); },
                   {"b", "b1"}},
        TreeChange{"a_destroyed_parent_is_gone_after_the_frame",
                   [](Objects& o, TagsTest& t) {
                       o["a"]->destroy();
                       // Lets the frame in which the objects are destroyed run to its end. The
                       // result must be the same as in the case above, which asks before that.
                       t.step();
                   },
                   {"b", "b1"}},
        TreeChange{"a_root_kept_across_loads_comes_first",
                   [](Objects& o, TagsTest&) { o["b"]->dont_destroy_on_load(); },
                   {"b", "b1", "a", "a1", "a2"}},
        TreeChange{"the_scene_is_replaced",
                   [](Objects& o, TagsTest& t) {
                       // Takes b and its child b1 out of the scene first, so that replacing the
                       // scene removes just a and its children.
                       o["b"]->dont_destroy_on_load();
                       t.empty_scene("next");
                   },
                   {"b", "b1"}}),
    [](const ::testing::TestParamInfo<TreeChange>& info) { return info.param.name; });

TEST_F(TagsTest, ObjectsOfASceneBuiltButNeverShownLeaveTheIndexWhenFreed) {
    empty_scene();
    scenes().register_scene("next", [this](Scene& scene) { tagged(scene, "boss", "Boss"); });
    auto load = scenes().load_async("next");
    load->set_allow_scene_activation(false);
    step(10);
    // Discards the load while its scene is built but has not been activated, so the objects end
    // without having been live.
    scenes().unload_all();
    // Gives up the test's own share of the load, which could otherwise keep the built scene alive.
    // The look-ups that follow must not reach the freed boss.
    load.reset();
    EXPECT_FALSE(world().find_with_tag("Boss").exists());
    EXPECT_TRUE(world().find_all_with_tag("Boss").empty());
}

}  // namespace
}  // namespace holdout::test
