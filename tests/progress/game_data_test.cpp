/*
 * Checks that game_data::Instance gives one component per world: made on demand, adopted when the
 * scene already holds a single one, and replaced when it holds two. The fixture loads the main
 * menu and runs a frame first, so each test begins in a live scene and reaches the component
 * through Instance.
 */
#include "progress/game_data.h"
#include "game_fixture.h"

namespace holdout::test {
namespace {

class GameDataTest : public GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        make_world();
        load(kMainMenuScene);
        step();
    }
};

TEST_F(GameDataTest, FirstReadOfTheSelectedWeaponStoresWeaponOne) {
    // The key has to be absent here, because the next line is expected to leave 1 in the store as
    // well as return it.
    EXPECT_FALSE(prefs().has_key("weapon_sel_1"));
    EXPECT_EQ(game_data::Instance(world()).get_ist_weapon_no(), 1);
    EXPECT_EQ(prefs().get_int("weapon_sel_1"), 1);
    game_data::Instance(world()).set_ist_weapon_no(12);
    EXPECT_EQ(game_data::Instance(world()).get_ist_weapon_no(), 12);
}

TEST_F(GameDataTest, CreatedInstanceKeepsItsValuesAcrossSceneLoads) {
    game_data& data = game_data::Instance(world());
    EXPECT_EQ(data.object().name(), "game_data");
    data.ist_damage = 3;
    // The menu keeps the values; the level scene reads them again from the store.
    load(kMainMenuScene);
    step();
    EXPECT_EQ(&game_data::Instance(world()), &data);
    EXPECT_EQ(game_data::Instance(world()).ist_damage, 3);
}

TEST_F(GameDataTest, DuplicatesAreReplacedByOneFreshInstance) {
    LogCapture log;
    Scene& scene = *world().scenes().active_scene();
    for (const char* name : {"first", "second"}) {
        SceneObject& holder = scene.create_object(name);
        holder.add_component<game_data>().zoom = 3;
        holder.bring_to_life();
    }
    // References, not pointers, since both holders are gone after the coming step and must still
    // be asked whether they exist.
    ObjectRef first(scene.find("first")), second(scene.find("second"));
    game_data& fresh = game_data::Instance(world());
    step();
    EXPECT_EQ(log.count("You have more than one game_data in the scene. You only need 1, it's a singleton!"),
              1);
    EXPECT_FALSE(first.exists());
    EXPECT_FALSE(second.exists());
    EXPECT_EQ(fresh.object().name(), "game_data");
    // Three fields at 1 each give 3; a zoom of 3 carried over from a placed copy would make it 5.
    EXPECT_EQ(fresh.ist_clip_size + fresh.ist_damage + fresh.zoom, 3);
    EXPECT_EQ(&game_data::Instance(world()), &fresh);
}

TEST_F(GameDataTest, OneInstancePlacedInTheSceneIsAdoptedAndRenamed) {
    SceneObject& holder = world().scenes().active_scene()->create_object("loadout");
    game_data& placed = holder.add_component<game_data>();
    holder.bring_to_life();
    EXPECT_EQ(&game_data::Instance(world()), &placed);
    EXPECT_EQ(holder.name(), "game_data");
}

}  // namespace
}  // namespace holdout::test
