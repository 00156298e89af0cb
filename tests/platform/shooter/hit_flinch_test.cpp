// A soldier's reaction to a hit: the flash and the lean come and go, the direction of the shot
// decides the lean, and a death leaves the body in its own colours and pose. The uniforms of the
// shipped soldiers stand out from the sand.

#include <gtest/gtest.h>

#include <ostream>

#include "platform/engine/mesh.h"
#include "platform/shooter/hit_flinch.h"
#include "platform/shooter/soldier.h"
#include "shooter_fixture.h"

namespace holdout::test {
namespace {

// The torso stands for the whole body in these tests: its colour shows the flash, and its local
// position and rotation show the lean.
class HitFlinchTest : public ShooterTest {
  protected:
    SceneObject& torso_of(SceneObject& soldier) { return *soldier.find("torso"); }
    // Returns the colour by value, so a resting colour saved before a hit is not changed by the
    // flash.
    Color torso_color(SceneObject& soldier) { return torso_of(soldier).get_component<MeshRenderer>()->color; }
};

TEST_F(HitFlinchTest, AHitFlashesAndLeansTheSoldierThenItSettlesBackAsItWas) {
    SceneObject& soldier = spawn_soldier({0.f, 0.f, 5.f});
    step();
    // The resting values are taken before the first hit; everything later is compared with them,
    // so the test does not depend on the uniform's actual colour.
    const Color rest_color = torso_color(soldier);
    const Vec3 rest_position = torso_of(soldier).local_position();
    auto& damage = *soldier.get_component<EnemyDamage>();
    auto& flinch = *soldier.get_component<HitFlinch>();

    damage.apply_damage(10.f, false, {0.f, 0.f, -1.f});
    EXPECT_TRUE(flinch.reacting());
    // Read straight after the hit with no frame run, so the flash and the lean must begin inside
    // apply_damage itself.
    EXPECT_GT(torso_color(soldier).r, rest_color.r + 0.3f) << "flashes bright";
    EXPECT_LT(torso_of(soldier).local_position().z, rest_position.z)
        << "rocks back from a shot from the front";

    // The extra 0.05 s, about three frames, carries the clock safely past the end of the reaction.
    step_seconds(HitFlinch::kSeconds + 0.05);
    EXPECT_FALSE(flinch.reacting());
    EXPECT_FLOAT_EQ(torso_color(soldier).r, rest_color.r);
    EXPECT_NEAR(torso_of(soldier).local_position().z, rest_position.z, 1e-5f);
}

// The shot is the direction of travel, not the side it comes from: {0, 0, -1} flies towards -z and
// strikes the chest of a soldier facing +z. PrintTo makes a failing test show the case's name
// instead of raw bytes.
struct LeanCase {
    const char* name;
    Vec3 shot;  // world direction, soldier facing +z
    bool forward;
    friend void PrintTo(const LeanCase& c, std::ostream* os) { *os << c.name; }
};

class HitFlinchLeanTest : public HitFlinchTest, public ::testing::WithParamInterface<LeanCase> {};

// Forward means towards +z, the way the soldier faces. The lean is measured as the change of the
// torso's local z right after the hit.
TEST_P(HitFlinchLeanTest, TheSoldierLeansAwayFromTheShot) {
    SceneObject& soldier = spawn_soldier({0.f, 0.f, 5.f});
    step();
    const float rest_z = torso_of(soldier).local_position().z;
    soldier.get_component<EnemyDamage>()->apply_damage(10.f, false, GetParam().shot);
    float z = torso_of(soldier).local_position().z;
    if (GetParam().forward)
        EXPECT_GT(z, rest_z);
    else
        EXPECT_LT(z, rest_z);
}

// A hit without a direction is treated like one from the front, so the soldier rocks back and
// still shows a reaction.
INSTANTIATE_TEST_SUITE_P(Shots, HitFlinchLeanTest,
                         ::testing::Values(LeanCase{"from_the_front", {0.f, 0.f, -1.f}, false},
                                           LeanCase{"from_behind", {0.f, 0.f, 1.f}, true},
                                           LeanCase{"no_direction", {}, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The killing shot arrives while the first flinch is still running, so death has to cancel that
// flinch and restore what it changed. No frame runs before the checks, so the ragdoll's own
// movement cannot disturb the pose.
TEST_F(HitFlinchTest, AKillingShotLeavesTheBodyInItsOwnColoursAndPose) {
    SceneObject& soldier = spawn_soldier({0.f, 0.f, 5.f});
    step();
    const Color rest_color = torso_color(soldier);
    const Quat rest_rotation = torso_of(soldier).local_rotation();
    auto& damage = *soldier.get_component<EnemyDamage>();
    damage.apply_damage(10.f, false, {0.f, 0.f, -1.f});
    damage.apply_damage(1000.f, false, {0.f, 0.f, -1.f});
    EXPECT_FALSE(soldier.get_component<HitFlinch>()->reacting());
    EXPECT_FLOAT_EQ(torso_color(soldier).g, rest_color.g);
    Quat now = torso_of(soldier).local_rotation();
    EXPECT_NEAR(now.x, rest_rotation.x, 1e-5f);
    EXPECT_NEAR(now.w, rest_rotation.w, 1e-5f);
}

struct UniformCase {
    const char* name;
    Color uniform;
    friend void PrintTo(const UniformCase& c, std::ostream* os) { *os << c.name; }
};

// Weighs the channels by how bright they look, green the most and blue the least. The weights add
// up to 1, so a grey gives back its own channel value.
float luminance(Color c) {
    return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b;
}

// Needs no world or soldier, because readable_uniform is tested as a plain function of a colour.
class ReadableUniformTest : public ::testing::TestWithParam<UniformCase> {};

TEST_P(ReadableUniformTest, StaysDarkerThanTheSandAndKeepsItsHue) {
    const Color in = GetParam().uniform;
    const Color out = readable_uniform(in);
    EXPECT_LE(luminance(out), kMaxUniformLuminance + 1e-4f);
    // Only darkened, all channels alike: the hue that tells soldier kinds apart stays.
    float ratio = in.g > 0.f ? out.g / in.g : 1.f;
    // The ratio is taken from green. Black has no green to divide by, so its ratio is set to 1 and
    // the checks below expect it to stay black.
    EXPECT_LE(ratio, 1.f);
    // Red and blue must have shrunk by the same factor as green. For white this means the result
    // is a grey whose channels all equal the ratio.
    EXPECT_NEAR(out.r, in.r * ratio, 1e-4f);
    EXPECT_NEAR(out.b, in.b * ratio, 1e-4f);
    if (luminance(in) <= kMaxUniformLuminance) {
        EXPECT_FLOAT_EQ(out.g, in.g) << "a dark uniform is kept as it is";
    }
}

// The colours run from black to white. By the weights above, on a scale of 0 to 255, heavy_grey
// comes to about 65, scout_khaki to 110 and the sand to 181.
INSTANTIATE_TEST_SUITE_P(Uniforms, ReadableUniformTest,
                         ::testing::Values(UniformCase{"scout_khaki", Color::rgba(120, 110, 80)},
                                           UniformCase{"rifleman_olive", Color::rgba(92, 104, 64)},
                                           UniformCase{"heavy_grey", Color::rgba(60, 66, 70)},
                                           UniformCase{"sand_itself", Color::rgba(200, 180, 140)},
                                           UniformCase{"white", Color::rgba(255, 255, 255)},
                                           UniformCase{"black", Color::rgba(0, 0, 0)}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace holdout::test
