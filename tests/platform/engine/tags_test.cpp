// Look-up by tag: active objects only, in the active scene and the persistent one.

#include <gtest/gtest.h>

#include <algorithm>

#include "engine_fixture.h"

namespace holdout::test {
namespace {

class TagsTest : public EngineTest {
  protected:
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
    std::sort(enemies.begin(), enemies.end());
    EXPECT_EQ(enemies, (std::vector<std::string>{"enemy", "kept enemy"}));

    hidden_parent->set_active(true);
    switched_off->set_active(true);
    EXPECT_EQ(world().find_all_with_tag("Enemy").size(), 4u);
    world().find_with_tag("Player")->set_active(false);
    EXPECT_FALSE(world().find_with_tag("Player").exists());
}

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
    EXPECT_EQ(world().main_camera(), nullptr);
}

}  // namespace
}  // namespace holdout::test
