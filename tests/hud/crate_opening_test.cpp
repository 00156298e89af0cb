/*
 * Checks that a crate's lid waits for the crate's animator and then lifts and fades away even
 * though the clock is stopped. The animator starts disabled and the lid is assigned before the
 * crate is brought to life; enabling the animator later is what sets the opening off.
 */
#include "hud/crate_opening.h"

#include <gtest/gtest.h>

#include "platform/engine/animator.h"
#include "platform/engine/ui/graphic.h"
#include "platform/engine/ui/rect_transform.h"
#include "platform/engine/world.h"

namespace holdout {
namespace {

TEST(CrateOpening, StaysShutUntilItsAnimatorRunsThenOpensInRealTime) {
    World world;
    world.scenes().register_scene("s", [](Scene&) {});
    world.scenes().load("s");
    Scene& scene = *world.scenes().active_scene();
    SceneObject& crate = scene.create_object("crate");
    SceneObject& lid = scene.create_object("lid", &crate);
    lid.add_component<RectTransform>();
    Image& lid_image = lid.add_component<Image>();
    auto& animator = crate.add_component<Animator>();
    animator.set_enabled(false);
    auto& opening = crate.add_component<CrateOpening>();
    opening.lid = ObjectRef(&lid);
    crate.bring_to_life();
    world.clock().set_time_scale(0.f);

    // Sixty frames are longer than the whole opening, which is over within 45, so a lid that
    // ignored the disabled animator would show up here.
    world.step_frames(60);
    EXPECT_FLOAT_EQ(lid_image.color.a, 1.f);
    animator.set_enabled(true);
    world.step_frames(15);
    EXPECT_GT(lid_image.color.a, 0.f);
    EXPECT_LT(lid_image.color.a, 1.f);
    world.step_frames(30);
    EXPECT_FLOAT_EQ(lid_image.color.a, 0.f);
    EXPECT_FLOAT_EQ(lid.get_component<RectTransform>()->anchored_position.y, opening.lift);
}

}  // namespace
}  // namespace holdout
