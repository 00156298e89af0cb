// Physics: ray casts against the shapes on their layers, sphere overlaps, bodies falling to the
// ground and sliding into walls, and trigger volumes.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine_fixture.h"
#include "platform/engine/physics.h"

namespace holdout::test {
namespace {

// Layers are plain indices; layer_bit turns one into the mask a query takes. Ground, walls and
// bodies each get their own, so a query can leave the ground out.
constexpr int kGroundLayer = 1;
constexpr int kWallLayer = 2;
constexpr int kBodyLayer = 3;

// Every test starts with the ground in place and adds its own shapes through the helpers. Ray
// casts and overlaps are asked directly, with no step needed for shapes just added, while falling,
// sliding and triggers only progress as the test steps the world.
class PhysicsTest : public EngineTest {
  protected:
    PhysicsTest() {
        empty_scene();
        // Ground with its top at y = 0.
        box("ground", {0.f, -0.5f, 0.f}, {100.f, 1.f, 100.f}, kGroundLayer);
    }

    Physics& physics() { return *world().service<Physics>(); }

    // The position is the box's centre and the size its full extent, so a wall at z = 10 with size
    // 2 has its near face at z = 9.
    SceneObject& box(const std::string& name, Vec3 at, Vec3 size, int layer) {
        SceneObject& o = active_scene().create_object(name);
        o.set_position(at);
        o.set_layer(layer);
        o.add_component<BoxCollider>().size = size;
        return o;
    }
    SceneObject& sphere(const std::string& name, Vec3 at, float radius, int layer) {
        SceneObject& o = active_scene().create_object(name);
        o.set_position(at);
        o.set_layer(layer);
        o.add_component<SphereCollider>().radius = radius;
        return o;
    }
    // With the default size of 0.5, a crate resting on the ground has its centre at y = 0.25, the
    // height the landing tests expect.
    Rigidbody& falling_box(Vec3 at, float size = 0.5f) {
        SceneObject& o = box("crate", at, {size, size, size}, kBodyLayer);
        return o.add_component<Rigidbody>();
    }
    // Returns the name of the first object hit, or an empty string for a miss. The hit is read
    // only after raycast reports one.
    std::string hit_name(Vec3 origin, Vec3 direction, float range, uint32_t mask = kAllLayers) {
        RaycastHit hit;
        return physics().raycast(origin, direction, range, hit, mask) ? hit.object->name() : "";
    }
};

// One ray and what it must find. For a miss the object is empty, and the distance and normal are
// not compared.
struct RayCase {
    const char* what;
    Vec3 origin, direction;
    float range;
    uint32_t mask;
    const char* object;  // "" when nothing is hit
    float distance;
    Vec3 normal;
};

TEST_F(PhysicsTest, RaycastFindsTheNearestShapeOnTheMaskedLayersWithinRange) {
    box("wall", {0.f, 1.f, 10.f}, {2.f, 2.f, 2.f}, kWallLayer);
    sphere("ball", {5.f, 1.f, 0.f}, 0.5f, kBodyLayer);
    box("far_wall", {0.f, 1.f, 20.f}, {2.f, 2.f, 2.f}, kWallLayer);
    // Placed on the wall layer between the origin and the near wall, so a ray that did not skip
    // triggers would stop at z = 4 instead of 9.
    SceneObject& trigger = box("trigger", {0.f, 1.f, 5.f}, {2.f, 2.f, 2.f}, kWallLayer);
    trigger.get_component<BoxCollider>()->is_trigger = true;

    const uint32_t walls = layer_bit(kWallLayer), all = kAllLayers;
    // The distances follow from the faces: the near wall's at z = 9, the far wall's at z = 19 (7
    // from an origin at z = 12), and the ball's surface at x = 5 - 0.5 = 4.5. A range of 8.9 ends
    // just before the first wall. A ray starting inside a box reports distance 0 and a zero
    // normal.
    const RayCase cases[] = {
        {"through the trigger to the near wall's face",
         {0, 1, 0},
         {0, 0, 1},
         50,
         all,
         "wall",
         9.f,
         {0, 0, -1}},
        {"an unnormalised direction measures the same",
         {0, 1, 0},
         {0, 0, 7},
         50,
         all,
         "wall",
         9.f,
         {0, 0, -1}},
        {"range short of the wall", {0, 1, 0}, {0, 0, 1}, 8.9f, all, "", 0, {}},
        {"mask without walls passes them", {0, 1, 0}, {0, 0, 1}, 50, layer_bit(kBodyLayer), "", 0, {}},
        {"down onto the ground", {3, 1, 3}, {0, -1, 0}, 5, all, "ground", 1.f, {0, 1, 0}},
        {"sideways into the ball", {0, 1, 0}, {1, 0, 0}, 50, all, "ball", 4.5f, {-1, 0, 0}},
        {"from behind the near wall to the far one",
         {0, 1, 12},
         {0, 0, 1},
         50,
         walls,
         "far_wall",
         7.f,
         {0, 0, -1}},
        {"from inside a box hits it at once", {0, 1, 10}, {0, 0, 1}, 50, walls, "wall", 0.f, {}},
        {"a zero direction hits nothing", {0, 1, 0}, {0, 0, 0}, 50, all, "", 0, {}},
    };
    for (const RayCase& c : cases) {
        SCOPED_TRACE(c.what);
        RaycastHit hit;
        bool struck = physics().raycast(c.origin, c.direction, c.range, hit, c.mask);
        ASSERT_EQ(struck, std::string(c.object) != "");
        if (!struck) continue;
        EXPECT_EQ(hit.object->name(), c.object);
        EXPECT_NEAR(hit.distance, c.distance, 1e-4f);
        EXPECT_NEAR(hit.normal.x, c.normal.x, 1e-4f);
        EXPECT_NEAR(hit.normal.y, c.normal.y, 1e-4f);
        EXPECT_NEAR(hit.normal.z, c.normal.z, 1e-4f);
        // The direction is normalised here because distances are in metres, not in multiples of
        // the direction: {0, 0, 7} must still hit at z = 9, not 63.
        Vec3 expected_point = c.origin + c.direction.normalized() * c.distance;
        EXPECT_NEAR(distance(hit.point, expected_point), 0.f, 1e-4f);
    }
}

// The size comes from the parent's scale and the turn from the child's own rotation, so the
// collider has to use the combined transform.
TEST_F(PhysicsTest, RaycastSeesABoxTurnedAndScaledWithItsParent) {
    SceneObject& holder = active_scene().create_object("holder");
    holder.set_position({0.f, 1.f, 10.f});
    holder.set_local_scale({2.f, 2.f, 2.f});
    SceneObject& turned = active_scene().create_object("turned", &holder);
    turned.set_local_rotation(Quat::axis_angle({0, 1, 0}, 45.f));
    turned.add_component<BoxCollider>().size = {1.f, 1.f, 1.f};  // 2 m across once scaled

    RaycastHit hit;
    ASSERT_TRUE(physics().raycast({0, 1, 0}, {0, 0, 1}, 50.f, hit));
    EXPECT_EQ(hit.object, &turned);
    // The turned 2 m square reaches half its diagonal, about 1.414, towards the origin, which
    // leaves about 8.586 of the 10 metres.
    EXPECT_NEAR(hit.distance, 10.f - std::sqrt(2.f), 1e-3f);  // its corner points at us

    Vec3 lo, hi;
    turned.get_component<BoxCollider>()->bounds(lo, hi);
    // The bounds are aligned to the world axes, so the turn widens them to the full diagonal,
    // about 2.83, in x. The turn is about the y axis and leaves the height at 2.
    EXPECT_NEAR(hi.x - lo.x, 2.f * std::sqrt(2.f), 1e-3f);
    EXPECT_NEAR(hi.y - lo.y, 2.f, 1e-3f);
}

TEST_F(PhysicsTest, CollidersLeaveAndRejoinQueriesWithTheirObjectAndTheirEnabledFlag) {
    SceneObject& wall = box("wall", {0.f, 1.f, 10.f}, {2.f, 2.f, 2.f}, kWallLayer);
    auto* collider = wall.get_component<BoxCollider>();
    ASSERT_EQ(hit_name({0, 1, 0}, {0, 0, 1}, 50.f), "wall");

    wall.set_active(false);
    EXPECT_EQ(hit_name({0, 1, 0}, {0, 0, 1}, 50.f), "");
    wall.set_active(true);
    EXPECT_EQ(hit_name({0, 1, 0}, {0, 0, 1}, 50.f), "wall");

    collider->set_enabled(false);
    EXPECT_EQ(hit_name({0, 1, 0}, {0, 0, 1}, 50.f), "");
    collider->set_enabled(true);
    EXPECT_EQ(hit_name({0, 1, 0}, {0, 0, 1}, 50.f), "wall");

    // Moving off a layer counts at once; moving onto one from the next step, or at once
    // after the registry is told.
    wall.set_layer(kBodyLayer);
    // The object's current layer is checked against the mask, so the wall is missed here before
    // any step has run.
    EXPECT_EQ(hit_name({0, 1, 0}, {0, 0, 1}, 50.f, layer_bit(kWallLayer)), "");
    step();
    EXPECT_EQ(hit_name({0, 1, 0}, {0, 0, 1}, 50.f, layer_bit(kBodyLayer)), "wall");
    wall.set_layer(kWallLayer);
    // Does at once what the step did above, so the moved wall is found on its new layer within the
    // same frame.
    PhysicsRegistry::of(world()).refresh_layers();
    EXPECT_EQ(hit_name({0, 1, 0}, {0, 0, 1}, 50.f, layer_bit(kWallLayer)), "wall");
    EXPECT_EQ(hit_name({0, 1, 0}, {0, 0, 1}, 50.f, layer_bit(kBodyLayer)), "");
    wall.destroy();
    // A destroyed object drops out of queries straight away, before the step that follows, and
    // must not come back after it.
    EXPECT_EQ(hit_name({0, 1, 0}, {0, 0, 1}, 50.f), "");
    step();
    EXPECT_EQ(hit_name({0, 1, 0}, {0, 0, 1}, 50.f), "");
}

TEST_F(PhysicsTest, OverlapSphereIsExactForSpheresAndFiltersLayers) {
    // The centre is 3 across in x and z, so sqrt(18) = 4.24 away; less the radius of 1, the
    // surface is 3.24 away. A radius of 3 misses it and 3.3 reaches it.
    sphere("ball", {3.f, 1.f, 3.f}, 1.f, kBodyLayer);  // 4.24 m from the query's centre
    // Its near face is at x = -2.5, so the two wall queries, 2.6 and 2.4, fall on either side of
    // touching.
    box("wall", {-3.f, 1.f, 0.f}, {1.f, 2.f, 1.f}, kWallLayer);
    auto names = [&](float radius, uint32_t mask) {
        std::vector<std::string> found;
        for (Collider* c : physics().overlap_sphere({0.f, 1.f, 0.f}, radius, mask))
            found.push_back(c->object().name());
        return found;
    };
    // The ball's bounding box reaches within 2.9 m, the ball itself only 3.24 m.
    EXPECT_EQ(names(3.f, layer_bit(kBodyLayer)), std::vector<std::string>{});
    EXPECT_EQ(names(3.3f, layer_bit(kBodyLayer)), std::vector<std::string>{"ball"});
    EXPECT_EQ(names(2.6f, layer_bit(kWallLayer)), std::vector<std::string>{"wall"});
    EXPECT_EQ(names(2.4f, layer_bit(kWallLayer)), std::vector<std::string>{});
}

TEST_F(PhysicsTest, AFallingBodyLandsOnTheGroundAndRestsThere) {
    Rigidbody& body = falling_box({0.f, 5.f, 0.f});
    step();
    EXPECT_LT(body.object().position().y, 5.f);
    EXPECT_FALSE(body.grounded());

    step_seconds(2.0);
    EXPECT_TRUE(body.grounded());
    // Its bottom, not its centre, touches the ground.
    EXPECT_NEAR(body.object().position().y, 0.25f, 0.01f);
    // Another second shows that the body neither sinks nor bounces once it has landed.
    step_seconds(1.0);
    EXPECT_NEAR(body.object().position().y, 0.25f, 0.01f);
    EXPECT_NEAR(body.velocity.length(), 0.f, 1e-3f);
}

TEST_F(PhysicsTest, ABodyAtRestSleepsUntilPushedAgain) {
    Rigidbody& body = falling_box({0.f, 2.f, 0.f});
    step_seconds(2.0);
    EXPECT_TRUE(body.sleeping());
    // Pushing a sleeping body has to wake it; otherwise the force would have no effect and the
    // body would stay at 0.25.
    body.add_force({0.f, 4.f, 0.f});
    step();
    EXPECT_FALSE(body.sleeping());
    // The limit lies just above the 0.01 tolerance used for resting, so the body has truly left
    // the ground.
    EXPECT_GT(body.object().position().y, 0.26f);
    step_seconds(2.0);
    EXPECT_TRUE(body.sleeping());
    EXPECT_NEAR(body.object().position().y, 0.25f, 0.01f);
}

TEST_F(PhysicsTest, AFallingBodyStopsOnTopOfAnObstacleAndKinematicBodiesStayPut) {
    box("crate_stack", {0.f, 1.f, 0.f}, {2.f, 2.f, 2.f}, kWallLayer);
    Rigidbody& body = falling_box({0.f, 8.f, 0.f});
    Rigidbody& held = falling_box({5.f, 3.f, 0.f});
    // Set before the first step, so gravity never gets a chance to move the body; that is why its
    // position can be compared exactly at the end.
    held.is_kinematic = true;
    step_seconds(3.0);
    EXPECT_TRUE(body.grounded());
    // The stack is 2 high and stands on the ground, so its top is at y = 2 and the crate's centre
    // comes to rest 0.25 above that.
    EXPECT_NEAR(body.object().position().y, 2.25f, 0.01f);
    EXPECT_EQ(held.object().position(), (Vec3{5.f, 3.f, 0.f}));
}

TEST_F(PhysicsTest, ASlidingBodyStopsAtAWallInsteadOfPassingThrough) {
    box("wall", {3.f, 1.f, 0.f}, {0.5f, 2.f, 4.f}, kWallLayer);  // near face at x = 2.75
    // Starts with its bottom exactly on the ground, so it slides rather than falls.
    Rigidbody& body = falling_box({0.f, 0.25f, 0.f});
    body.velocity = {30.f, 0.f, 0.f};
    // Without drag only contacts can slow the body; unhindered, it would travel 30 m in the second
    // and end far beyond the wall.
    body.drag = 0.f;
    step_seconds(1.0);
    EXPECT_LE(body.object().position().x + 0.25f, 2.75f + 1e-3f);
    // The lower limit shows that the body did slide up to the wall and was not held back near its
    // start.
    EXPECT_GT(body.object().position().x, 1.5f);
}

// Writes down each entry and exit in order, with the other object's name. It works on the volume
// and on the visitor alike, since both sides are told.
class TriggerProbe final : public Component, public TriggerListener {
  public:
    std::vector<std::string> events;
    void on_trigger_enter(Collider& other) override { events.push_back("enter " + other.object().name()); }
    void on_trigger_exit(Collider& other) override { events.push_back("exit " + other.object().name()); }
};

TEST_F(PhysicsTest, TriggersReportEachEntryAndExitOnceToBothSides) {
    SceneObject& zone = box("zone", {0.f, 1.f, 0.f}, {2.f, 2.f, 2.f}, kWallLayer);
    zone.get_component<BoxCollider>()->is_trigger = true;
    auto& zone_probe = zone.add_component<TriggerProbe>();
    SceneObject& visitor = box("visitor", {10.f, 1.f, 0.f}, {0.5f, 0.5f, 0.5f}, kBodyLayer);
    auto& visitor_probe = visitor.add_component<TriggerProbe>();
    step();
    // The ground's top and the zone's bottom share the plane y = 0, so this also shows that merely
    // touching is not an entry.
    EXPECT_TRUE(zone_probe.events.empty());

    // The zone covers x from -1 to 1 and the visitor now 0.25 to 0.75, so it is wholly inside.
    visitor.set_position({0.5f, 1.f, 0.f});
    // Three steps inside must still give a single enter; repeated reports would break the exact
    // lists below.
    step(3);
    visitor.set_position({10.f, 1.f, 0.f});
    step(2);
    EXPECT_EQ(zone_probe.events, (std::vector<std::string>{"enter visitor", "exit visitor"}));
    EXPECT_EQ(visitor_probe.events, (std::vector<std::string>{"enter zone", "exit zone"}));

    // A visitor that is switched off inside leaves the zone.
    visitor.set_position({0.f, 1.f, 0.f});
    step();
    visitor.set_active(false);
    step();
    EXPECT_EQ(zone_probe.events.back(), "exit visitor");
    // Triggers stop nothing and are never hit by rays.
    RaycastHit hit;
    // The ray runs straight through the zone and the mask admits only its layer, so nothing but
    // the trigger could be hit.
    EXPECT_FALSE(physics().raycast({0.f, 1.f, -5.f}, {0, 0, 1}, 10.f, hit, layer_bit(kWallLayer)));
}

}  // namespace
}  // namespace holdout::test
