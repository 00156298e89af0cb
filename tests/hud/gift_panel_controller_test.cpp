// The crate of a gift panel opens a set time after the panel does.

#include <gtest/gtest.h>

#include <memory>

#include "hud/gift_panel_controller.h"
#include "platform/engine/animator.h"
#include "platform/engine/run_state.h"
#include "platform/engine/world.h"

namespace holdout::test {
namespace {

// Builds a gift panel with a crate inside and follows the two animators: the panel's runs first,
// and when the set time is over it is switched off and the crate's is switched on.
class GiftPanelTest : public ::testing::Test {
  protected:
    GiftPanelTest() : world_(std::make_unique<World>(PrefsStore::open_in_memory())) {
        reset_run_state();
        // The builder runs inside load and fills the fixture's pointers, so they are valid from
        // the end of the constructor on.
        world_->scenes().register_scene("gift", [this](Scene& scene) {
            SceneObject& p = scene.create_object("gift_panel");
            // The panel is hidden before its components go on, so the controller's time starts
            // when a test shows the panel, with the crate and time already set.
            p.set_active(false);
            panel_animator = &p.add_component<Animator>();
            SceneObject& c = scene.create_object("crate", &p);
            c.set_active(false);
            crate_animator = &c.add_component<Animator>();
            crate_animator->set_enabled(false);
            controller = &p.add_component<GiftPanelController>();
            controller->Crate = c;
            controller->time = 0.5f;
        });
        world_->scenes().load("gift");
    }
    ~GiftPanelTest() override {
        // The world goes first, so its objects are gone before the run state is reset.
        world_.reset();
        reset_run_state();
    }
    void step(int frames) {
        for (int i = 0; i < frames; ++i) world_->step(1.0 / 60.0);
    }
    SceneObject& panel() { return controller->object(); }
    SceneObject& crate() { return *controller->Crate; }

    std::unique_ptr<World> world_;
    Animator* panel_animator = nullptr;
    Animator* crate_animator = nullptr;
    GiftPanelController* controller = nullptr;
};

TEST_F(GiftPanelTest, TheCrateAppearsWithThePanelAndOpensAfterItsTime) {
    panel().set_active(true);
    EXPECT_TRUE(crate().active_in_hierarchy());
    // The set time of 0.5 s is 30 frames. After 29 nothing may have changed, and the 30th makes
    // the switch.
    step(29);
    EXPECT_TRUE(panel_animator->enabled());
    EXPECT_FALSE(crate_animator->enabled());
    step(1);
    EXPECT_FALSE(panel_animator->enabled());
    EXPECT_TRUE(crate_animator->enabled());
}

TEST_F(GiftPanelTest, APanelOpenedAgainWaitsItsTimeAfresh) {
    panel().set_active(true);
    step(20);
    panel().set_active(false);
    panel().set_active(true);
    // Forty frames have run in all, more than the 30 needed, but only 20 since the panel was
    // reopened. Time carried over from the first showing would already have opened the crate.
    step(20);
    EXPECT_TRUE(panel_animator->enabled());
    step(10);
    EXPECT_FALSE(panel_animator->enabled());
    EXPECT_TRUE(crate_animator->enabled());
}

}  // namespace
}  // namespace holdout::test
