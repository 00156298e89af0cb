// Air strikes and med kits in a level: stored counts, the HUD's counters, the jet placed by
// the player and the med kit sent to the player.

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "hud/in_game_gui.h"
#include "level/store_item_controller.h"
#include "level_fixture.h"
#include "platform/shooter/player_controller.h"
#include "progress/prefs_keys.h"

namespace holdout::test {
namespace {

// Where the strike tests expect the jet, measured from the strike's centre in world axes. For a
// player at (40, 0, -20) that is (30, -2, -20).
constexpr Vec3 kJetOffset{-10.f, -2.f, 0.f};

// Which of the objects a strike can centre on exist in the scene; by default both do.
struct ItemScene {
    bool player = true;
    bool camera = true;
};

class StoreItemControllerTest : public LevelTest {
  protected:
    // Registers the scene, loads it and runs one frame, so the controller and HUD have settled
    // before a test looks at them. Counts that should already be stored at the start of the level
    // must be written to prefs before this call.
    void load(ItemScene shape = {}) {
        // The shape is captured by value, so the builder keeps its own copy; `this` is needed
        // because the builder hands the new components to gui_ and items_.
        world().scenes().register_scene("items", [this, shape](Scene& scene) {
            if (shape.camera) {
                SceneObject& camera = scene.create_object("camera");
                camera.set_tag("MainCamera");
                camera.set_position({3.f, 2.f, 1.f});
                camera.add_component<Camera>();
            }
            SceneObject& hud = scene.create_object("ingamegui");
            hud.set_tag("ingamegui");
            gui_ = &hud.add_component<InGameGUI>();
            if (shape.player) {
                SceneObject& player = scene.create_object("player");
                player.set_tag("Player");
                player.set_position({40.f, 0.f, -20.f});
                // Counts the use_medic_kit messages that reach the player, which lets a test see a
                // delivery without any health involved.
                player.add_component<MessageRecorder>(std::vector<std::string>{"use_medic_kit"});
            }
            SceneObject& controller = scene.create_object("store_item_controller");
            controller.set_tag("store_item_controller");
            auto& items = controller.add_component<store_item_controller>();
            // The controller gets its jet from this factory. The tag lets jets() find it, and no
            // position is set here, so the one the tests read comes from the controller.
            items.jet = [](Scene& s) -> SceneObject& {
                SceneObject& jet = s.create_object("jet");
                jet.set_tag("jet");
                return jet;
            };
            items_ = &items;
        });
        ASSERT_TRUE(world().scenes().load("items"));
        step();
    }
    // Usable only after load(), which fills both references.
    store_item_controller& items() { return *items_.get(); }
    InGameGUI& hud() { return *gui_.get(); }
    std::vector<SceneObject*> jets() {
        std::vector<SceneObject*> out;
        for (const ObjectRef& o : world().find_all_with_tag("jet")) out.push_back(o.get());
        return out;
    }
    // Checks the store and the HUD together, so neither can change without the other. The fallback
    // of -1 tells a missing key from a stored zero: an expected 0 passes only if 0 was really
    // written.
    void expect_counts(int air, int medic, int shield) {
        EXPECT_EQ(prefs().get_int(keys::kAirStrikeCount, -1), air);
        EXPECT_EQ(prefs().get_int(keys::kMedicPackCount, -1), medic);
        EXPECT_EQ(prefs().get_int(keys::kShieldCount, -1), shield);
        EXPECT_EQ(hud().total_air_strikes, air);
        EXPECT_EQ(hud().total_medic_packs, medic);
        EXPECT_EQ(hud().total_shields, shield);
    }

    Ref<store_item_controller> items_;
    Ref<InGameGUI> gui_;
};

TEST_F(StoreItemControllerTest, MissingCountsAreStoredAsOneStrikeOneKitNoShieldAndShown) {
    load();
    expect_counts(1, 1, 0);
}

// The med kit key is left unset, so its default of 1 must be filled in without touching the 5 and
// 2 beside it.
TEST_F(StoreItemControllerTest, StoredCountsAreKeptAndShown) {
    prefs().set_int(keys::kAirStrikeCount, 5);
    prefs().set_int(keys::kShieldCount, 2);
    load();
    expect_counts(5, 1, 2);
}

TEST_F(StoreItemControllerTest, TheLastAirStrikePlacesTheJetBesideThePlayerAndStoresZero) {
    prefs().set_int(keys::kAirStrikeCount, 1);
    load();
    items().bombard_enemies();
    // No frame is stepped in between: the jet must exist, placed and turned, when the call
    // returns.
    ASSERT_EQ(jets().size(), 1u);
    SceneObject& jet = *jets().front();
    Vec3 centre{40.f, 0.f, -20.f};
    EXPECT_EQ(jet.position(), centre + kJetOffset);
    // The jet must face the strike's centre. From (30, -2, -20) to (40, 0, -20) is (10, 2, 0),
    // which normalises to about (0.981, 0.196, 0), hence the tolerance.
    Vec3 forward = jet.forward(), towards = (centre - jet.position()).normalized();
    EXPECT_NEAR(forward.x, towards.x, 1e-4f);
    EXPECT_NEAR(forward.y, towards.y, 1e-4f);
    EXPECT_NEAR(forward.z, towards.z, 1e-4f);
    expect_counts(0, 1, 0);

    // The extra frame would also reveal a jet that appeared late, and the count must stay at 0
    // rather than drop to -1.
    items().bombard_enemies();
    step();
    EXPECT_EQ(jets().size(), 1u) << "no strike left: no jet";
    expect_counts(0, 1, 0);
}

struct CentreCase {
    const char* name;
    ItemScene shape;
    Vec3 centre;

    // GoogleTest finds this by argument lookup and prints the case's name on a failure, instead of
    // the bytes of the struct.
    friend void PrintTo(const CentreCase& c, std::ostream* os) { *os << c.name; }
};

// Adds parameters to the fixture, so each case runs as a test of its own with a fresh world.
class StrikeCentreTest : public StoreItemControllerTest, public ::testing::WithParamInterface<CentreCase> {};

TEST_P(StrikeCentreTest, TheStrikeCentresOnThePlayerElseTheCameraElseTheOrigin) {
    const CentreCase& c = GetParam();
    load(c.shape);
    items().bombard_enemies();
    ASSERT_EQ(jets().size(), 1u);
    EXPECT_EQ(jets().front()->position(), c.centre + kJetOffset);
}

// The first row has a camera as well, at (3, 2, 1), so it shows that the player wins over the
// camera. The lambda turns the case's name into the test's suffix, which must be unique and made
// of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Scenes, StrikeCentreTest,
                         ::testing::Values(CentreCase{"player", {true, true}, {40.f, 0.f, -20.f}},
                                           CentreCase{"camera", {false, true}, {3.f, 2.f, 1.f}},
                                           CentreCase{"origin", {false, false}, {0.f, 0.f, 0.f}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StoreItemControllerTest, TheLastMedKitGoesToThePlayerAndAFurtherUseSendsNothing) {
    load();
    MessageRecorder& player = recorder("player");
    items().use_medic_kit();
    EXPECT_EQ(player.count("use_medic_kit"), 1);
    expect_counts(1, 0, 0);
    items().use_medic_kit();
    EXPECT_EQ(player.count("use_medic_kit"), 1);
    expect_counts(1, 0, 0);
}

// The count must stay at 1 in both the store and the HUD, since there is nobody to receive the
// kit.
TEST_F(StoreItemControllerTest, WithoutAPlayerNoMedKitIsSpent) {
    load({false, true});
    items().use_medic_kit();
    expect_counts(1, 1, 0);
}

TEST_F(StoreItemControllerTest, AMedKitRestoresFiftyHitPoints) {
    load();
    SceneObject& player = object("player");
    // The controller is added to a player already in the scene, so it gets a frame to start before
    // it takes damage.
    auto& controller = player.add_component<PlayerController>();
    step();
    // 70 points of damage leave 30, and the kit brings that to 80, short of the full 100, so no
    // upper limit can hide part of the gain.
    controller.apply_damage(70.f);
    ASSERT_FLOAT_EQ(controller.hit_points(), 30.f);
    items().use_medic_kit();
    EXPECT_FLOAT_EQ(controller.hit_points(), 30.f + PlayerController::kMedicKitHealth);
    EXPECT_FLOAT_EQ(PlayerController::kMedicKitHealth, 50.f);
}

TEST_F(StoreItemControllerTest, CountsBoughtDuringTheMissionArePickedUp) {
    load();
    prefs().set_int(keys::kAirStrikeCount, 4);
    prefs().set_int(keys::kMedicPackCount, 6);
    prefs().set_int(keys::kShieldCount, 1);
    // The store was changed behind the controller's back; this call must read all three counts
    // again and pass them on to the HUD, as expect_counts then confirms.
    items().calculate_variable_values();
    EXPECT_EQ(items().air_strike_count, 4);
    EXPECT_EQ(items().medic_pack_count, 6);
    EXPECT_EQ(items().shield_count, 1);
    expect_counts(4, 6, 1);
}

}  // namespace
}  // namespace holdout::test
