// The zoom caption of the carried weapon. Its component is called `test`, as the namespace of the
// fixtures is: this file keeps clear of them.

#include <gtest/gtest.h>

#include "hud/test.h"
#include "platform/engine/run_state.h"
#include "platform/engine/world.h"
#include "progress/game_data.h"

namespace holdout {
namespace {

TEST(ZoomCaption, ReadsTenTimesTheZoomOfTheCarriedWeapon) {
    reset_run_state();
    World world(PrefsStore::open_in_memory());
    world.scenes().register_scene("zoom", [](Scene&) {});
    ASSERT_TRUE(world.scenes().load("zoom"));
    game_data::Instance(world).zoom = 4;
    SceneObject& o = world.scenes().active_scene()->create_object("zoom_text");
    o.set_active(false);
    Text& label = o.add_component<Text>();
    o.add_component<test>().zoom_level_text = Ref<Text>(&label);
    o.set_active(true);
    world.step(1.0 / 60.0);
    EXPECT_EQ(label.text, "40X");
    reset_run_state();
}

}  // namespace
}  // namespace holdout
