// Muzzle flashes, dust, sparks and tracers: what each shows, how long, and that they leave
// nothing behind.

#include "platform/shooter/shot_effects.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/shooter/transient_effect.h"
#include "shooter_fixture.h"

namespace holdout::test {
namespace {

// Asks ShotEffects for flashes, tracers and impacts and checks which objects show, for how long,
// and that their number stays bounded. Effects are scene roots carrying a TransientEffect; one
// that has ended goes inactive and can be used again, so the tests tell showing effects from idle
// ones by the active flag. Time passes only through the fixture's steps, so an effect can be
// inspected at once after the call that starts it. The geometry of incoming tracers is checked on
// its own, without a world.
class ShotEffectsTest : public ShooterTest {
  protected:
    // Looked up afresh on each call, because make_world() replaces the world and a kept reference
    // would belong to the old one.
    ShotEffects& effects() { return ShotEffects::of(world()); }

    // The pooled objects showing now, by name.
    std::vector<std::string> showing() {
        std::vector<std::string> names;
        for (const auto& root : scene().roots())
            if (auto* effect = root->get_component<TransientEffect>(); effect && root->active_self())
                names.push_back(root->name());
        return names;
    }
};

using Names = std::vector<std::string>;

TEST_F(ShotEffectsTest, EachEffectShowsItsPartsAndIsGoneAfterItsShortLife) {
    // `parts` is in alphabetical order to match the sorted names, and `seconds` is the life of the
    // longest-lived part. A body hit shows nothing and so has a life of 0.
    struct Case {
        const char* what;
        std::function<void(ShotEffects&)> spawn;
        Names parts;
        float seconds;
    };
    const Case cases[] = {
        {"a muzzle flash",
         [](ShotEffects& e) {
             e.muzzle_flash({0, 1, 0}, {0, 0, 1});
         },
         {"muzzle_star"},
         ShotEffects::kMuzzleFlashSeconds},
        {"a tracer",
         [](ShotEffects& e) {
             e.tracer({0, 1, 0}, {0, 1, 20});
         },
         {"tracer"},
         ShotEffects::kTracerSeconds},
        {"a shot into sand",
         [](ShotEffects& e) {
             e.impact({0, 0, 5}, {0, 1, 0}, ShotEffects::Surface::kSand);
         },
         {"impact_puff"},
         ShotEffects::kImpactSeconds},
        {"a shot into a wall",
         [](ShotEffects& e) {
             e.impact({0, 1, 5}, {0, 0, -1}, ShotEffects::Surface::kHard);
         },
         {"impact_puff", "sparks"},
         ShotEffects::kImpactSeconds},
        {"a shot into a body",
         [](ShotEffects& e) {
             e.impact({0, 1, 5}, {0, 0, -1}, ShotEffects::Surface::kBody);
         },
         {},
         0.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        make_world();
        c.spawn(effects());
        Names parts = showing();
        std::sort(parts.begin(), parts.end());
        EXPECT_EQ(parts, c.parts);
        EXPECT_EQ(effects().playing_count(), static_cast<int>(c.parts.size()));
        EXPECT_LE(c.seconds, 0.25f) << "shot effects are gone within a quarter second";
        // Lives of up to two frames are too short to be looked at just before their end, so this
        // check is left out for them.
        if (c.seconds > 2 * kFrame) {
            step_seconds(c.seconds - 2 * kFrame);
            EXPECT_GT(effects().playing_count(), 0) << "still showing just before its end";
        }
        // A whole further life plus a frame puts the check well past the end, so rounding to
        // frames does not matter.
        step_seconds(c.seconds + kFrame);
        EXPECT_EQ(effects().playing_count(), 0);
        EXPECT_TRUE(showing().empty());
    }
}

TEST_F(ShotEffectsTest, SparksLastLessThanTheDustTheyComeWith) {
    effects().impact({0, 1, 5}, {0, 0, -1}, ShotEffects::Surface::kHard);
    // One frame past the sparks' life, the dust alone is left.
    step_seconds(ShotEffects::kSparkSeconds + kFrame);
    EXPECT_EQ(showing(), Names{"impact_puff"});
}

TEST_F(ShotEffectsTest, ContinuousFireReusesThePoolsInsteadOfAddingObjects) {
    // Each round asks for four objects (star, tracer, puff and sparks), 1600 in all, at one shot
    // per frame and thus faster than the effects die away.
    for (int shot = 0; shot < 400; ++shot) {
        effects().muzzle_flash({0, 1, 0}, {0, 0, 1});
        effects().tracer({0, 1, 0}, {0, 1, 20});
        effects().impact({0, 1, 5}, {0, 0, -1}, ShotEffects::Surface::kHard);
        step();
    }
    // Idle objects are counted too, since the limit is on what the pools hold and not on what is
    // showing.
    size_t effect_objects = 0;
    for (const auto& root : scene().roots())
        if (root->get_component<TransientEffect>()) ++effect_objects;
    EXPECT_LE(effect_objects, ShotEffects::pooled_object_limit());
    // Longer than the quarter second that the lives stay within, so the last shot's effects have
    // ended as well.
    step_seconds(0.3);
    EXPECT_EQ(effects().playing_count(), 0);
}

TEST_F(ShotEffectsTest, FlashesFaceTheWayTheShotGoes) {
    // Straight up is included because it is parallel to the usual up axis, where a rotation built
    // from a direction can break down. The last vector is not of unit length (its square is 1.04),
    // hence the normalizing below.
    for (Vec3 forward : {Vec3{0, 0, 1}, Vec3{1, 0, 0}, Vec3{0, 1, 0}, Vec3{0.6f, -0.2f, -0.8f}}) {
        make_world();
        effects().muzzle_flash({0, 1, 0}, forward);
        SceneObject* star = nullptr;
        for (const auto& root : scene().roots())
            if (root->name() == "muzzle_star") star = root.get();
        ASSERT_NE(star, nullptr);
        // The star's own +z is its facing. A dot product of 1 means the same direction; the roll
        // about it is left open.
        Vec3 along = star->rotation() * Vec3{0, 0, 1};
        EXPECT_NEAR(dot(along, forward.normalized()), 1.f, 1e-3f);
    }
}

// A soldier 20 m down the z axis fires at an eye at the origin, clearance 3 m.
TEST(IncomingTracerTest, EndsWhereItFirstComesWithinTheClearanceOfTheEye) {
    const Vec3 eye{0, 0, 0}, muzzle{0, 0, 20};
    struct Case {
        const char* what;
        Vec3 from, to, end;
    };
    // The first miss crosses the 3 m sphere at z = 2.93, where x = 17.07 / 26 = 0.66. The wider
    // one passes the eye at about 3.8 m and keeps its full length. A muzzle inside the sphere
    // gives a tracer of no length, ending where it starts.
    const Case cases[] = {
        {"straight at the eye", muzzle, eye, {0, 0, 3}},
        {"a miss carried on past the head", muzzle, {1, 0, -6}, {0.66f, 0, 2.93f}},
        {"a miss that never comes near", muzzle, {5, 0, -6}, {5, 0, -6}},
        {"a shot that ends before it comes near", muzzle, {0, 0, 8}, {0, 0, 8}},
        {"a muzzle already within the clearance", {0, 0, 2}, {0, 0, -5}, {0, 0, 2}},
    };
    for (const Case& c : cases) {
        Vec3 end = ShotEffects::end_short_of(c.from, c.to, eye, 3.f);
        EXPECT_NEAR(distance(end, c.end), 0.f, 0.02f) << c.what;
    }
}

TEST_F(ShotEffectsTest, AnIncomingTracerStopsShortOfTheEye) {
    effects().incoming_tracer({0, 1.6f, 20}, {0, 1.6f, 0}, {0, 1.6f, 0}, Color{1, 1, 1, 1});
    SceneObject* tracer = nullptr;
    for (const auto& root : scene().roots())
        if (root->name() == "tracer") tracer = root.get();
    ASSERT_NE(tracer, nullptr);
    // The object's position is the middle of the streak. With a clearance of 3 m, for example, the
    // streak would be 17 m long and centred at z = 11.5.
    const float length = 20.f - ShotEffects::kIncomingClearance;
    EXPECT_NEAR(tracer->position().z, 20.f - length / 2.f, 1e-3f);
}

}  // namespace
}  // namespace holdout::test
