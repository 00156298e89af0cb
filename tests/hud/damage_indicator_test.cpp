// The damage warning: where a shooter lies for the player's facing, which edges flash, the
// pointer following the view as the player turns, and the fade.

#include <gtest/gtest.h>

#include <cmath>

#include "feedback_fixture.h"
#include "hud/damage_indicator.h"

namespace holdout::test {
namespace {

// One placement of player and shooter. Angles are in degrees; the bearing is counted clockwise
// from the way the player faces, with 90 to his right.
struct BearingCase {
    const char* what;
    Vec3 eye;
    float yaw;
    Vec3 source;
    float bearing;
};

// The bearing is the shooter's direction on the ground less the player's yaw, brought into one
// turn. A shooter ahead of a player turned by 90 gives 0 - 90 = -90, which becomes 270. Height
// plays no part: from (5, 0, 5) to (15, 2, 15) the bearing is 45.
TEST(DamageIndicatorBearing, TheShooterIsPlacedRelativeToWhereThePlayerFaces) {
    const BearingCase cases[] = {
        {"ahead", {}, 0.f, {0, 1, 10}, 0.f},
        {"to the right", {}, 0.f, {10, 1, 0}, 90.f},
        {"behind", {}, 0.f, {0, 1, -10}, 180.f},
        {"to the left", {}, 0.f, {-10, 1, 0}, 270.f},
        {"ahead of a player turned right is on his left", {}, 90.f, {0, 1, 10}, 270.f},
        {"ahead-right, from a player standing elsewhere", {5, 0, 5}, 0.f, {15, 2, 15}, 45.f},
        {"a player turned full circles", {}, 720.f + 90.f, {10, 0, 0}, 0.f},
        {"straight overhead counts as ahead", {}, 30.f, {0, 20, 0}, 0.f},
    };
    for (const BearingCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Compares plain numbers and not angles, so a result just under 360 would fail where 0 is
        // expected.
        EXPECT_NEAR(DamageIndicator::bearing(c.eye, c.yaw, c.source), c.bearing, 1e-3f);
    }
}

// A bearing with the edge that must flash most and the one opposite it, which must stay below
// half.
struct EdgeCase {
    float bearing;
    DamageIndicator::Edge brightest, dimmest;
};

TEST(DamageIndicatorEdges, TheEdgeFacingTheShooterFlashesMostAndEveryEdgeSomewhat) {
    using E = DamageIndicator::Edge;
    const EdgeCase cases[] = {
        {0.f, E::kTop, E::kBottom},   {90.f, E::kRight, E::kLeft},  {180.f, E::kBottom, E::kTop},
        {270.f, E::kLeft, E::kRight}, {350.f, E::kTop, E::kBottom},
    };
    for (const EdgeCase& c : cases) {
        SCOPED_TRACE(c.bearing);
        float brightest = DamageIndicator::edge_weight(c.bearing, c.brightest);
        for (E e : {E::kTop, E::kRight, E::kBottom, E::kLeft}) {
            float w = DamageIndicator::edge_weight(c.bearing, e);
            EXPECT_LE(w, brightest);
            EXPECT_GT(w, 0.f) << "edge " << e;
        }
        // The bearing of 350 lies ten degrees off the top edge, and the tolerance leaves room for
        // a weight slightly under 1 there.
        EXPECT_NEAR(brightest, 1.f, 0.02f);
        EXPECT_LT(DamageIndicator::edge_weight(c.bearing, c.dimmest), 0.5f);
    }
}

// Sets up the warning with a player at the origin facing along +z, so a shooter's x and z can be
// read directly as right and ahead.
class DamageIndicatorTest : public FeedbackTest {
  protected:
    DamageIndicator& indicator() {
        player_ = &spawn_player({});
        SceneObject& o = ui_node("damage");
        DamageIndicator& d = o.add_component<DamageIndicator>();
        d.player = Ref<PlayerController>(player_);
        // The edges are filled by index and later looked up by the Edge values, so the enum's
        // order and the array's order have to agree.
        for (size_t i = 0; i < d.edges.size(); ++i) d.edges[i] = Ref<Image>(&ui_image("edge", &o));
        // Three dots make the pointer, the first being the nearest to the centre. One frame is
        // then run so that the tests begin with the warning in its idle state.
        for (int i = 0; i < 3; ++i) d.pointer.emplace_back(&ui_node("dot", &o));
        d.pointer[0]->add_component<Image>();
        step();
        return d;
    }
    static Vec2 at(const ObjectRef& dot) { return dot->get_component<RectTransform>()->anchored_position; }
    static float alpha(const DamageIndicator& d, DamageIndicator::Edge e) { return d.edges[e]->color.a; }
    PlayerController* player_ = nullptr;
};

TEST_F(DamageIndicatorTest, AShotFromTheRightFlashesTheRightEdgeAndPointsRightThenFollowsTheView) {
    DamageIndicator& d = indicator();
    EXPECT_FALSE(d.pointer[0]->active_self()) << "hidden until the first hit";
    EXPECT_EQ(alpha(d, DamageIndicator::kRight), 0.f);

    d.player_damaged_from({20.f, 1.3f, 0.f}, 5.f);
    step();
    EXPECT_GT(alpha(d, DamageIndicator::kRight), alpha(d, DamageIndicator::kLeft));
    EXPECT_TRUE(d.pointer[0]->active_self());
    EXPECT_NEAR(at(d.pointer[0]).x, d.ring_radius, 1.f);
    EXPECT_NEAR(at(d.pointer[0]).y, 0.f, 1.f);
    EXPECT_GT(at(d.pointer[2]).x, at(d.pointer[0]).x) << "the dots run outward, toward the shooter";

    // No new hit is reported here. The pointer moves because the bearing is worked out again from
    // the stored source: it was 90, and 90 - 90 = 0 puts it at the top.
    player_->set_yaw(90.f);  // he turns to face the shooter
    step();
    EXPECT_NEAR(at(d.pointer[0]).x, 0.f, 1.f);
    EXPECT_NEAR(at(d.pointer[0]).y, d.ring_radius, 1.f);
    EXPECT_GT(alpha(d, DamageIndicator::kTop), alpha(d, DamageIndicator::kBottom));
}

TEST_F(DamageIndicatorTest, TheWarningFadesAndIsGoneAfterItsTimeAndANewHitRenewsIt) {
    DamageIndicator& d = indicator();
    d.player_damaged_from({0.f, 1.f, 20.f}, 5.f);
    step();
    float fresh = alpha(d, DamageIndicator::kTop);
    EXPECT_NEAR(fresh, d.peak_alpha, 0.05f);
    step_seconds(d.show_seconds / 2);
    EXPECT_LT(alpha(d, DamageIndicator::kTop), fresh);
    EXPECT_GT(alpha(d, DamageIndicator::kTop), 0.f);
    // With the half before, one and a half times the show time has passed, well beyond the end of
    // the fade.
    step_seconds(d.show_seconds);
    EXPECT_FALSE(d.showing());
    EXPECT_EQ(alpha(d, DamageIndicator::kTop), 0.f);
    EXPECT_FALSE(d.pointer[0]->active_self());

    // The new hit comes from behind, so the renewed warning must light the bottom edge and not
    // bring back the top one.
    d.player_damaged_from({0.f, 1.f, -20.f}, 5.f);
    step();
    EXPECT_TRUE(d.showing());
    EXPECT_NEAR(alpha(d, DamageIndicator::kBottom), d.peak_alpha, 0.05f);
}

TEST_F(DamageIndicatorTest, TheShotsOfASoldierReachItThroughThePlayer) {
    DamageIndicator& d = indicator();
    // The indicator is registered as a listener, so the hit travels through the player's own
    // damage call and brings the shooter's position with it.
    player_->damage_listeners.push_back(&d);
    player_->apply_damage(5.f, Vec3{-15.f, 1.3f, 0.f});
    step();
    EXPECT_TRUE(d.showing());
    EXPECT_LT(at(d.pointer[0]).x, 0.f) << "to his left";
}

}  // namespace
}  // namespace holdout::test
