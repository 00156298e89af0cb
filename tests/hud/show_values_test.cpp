// The stored-count labels of the result panels and menus.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "hud/show_values.h"
#include "platform/engine/log.h"
#include "platform/engine/run_state.h"
#include "platform/engine/world.h"
#include "progress/prefs_keys.h"

namespace holdout::test {
namespace {

// Checks that each label shows the stored count its type names, and when it reads that count
// again. The fixture owns a world with in-memory prefs and an empty scene, and seeds the coins,
// items and star strings. label() builds a show_values object that is already wired when it first
// becomes active. Tests then change the prefs and trigger a new read by enabling the object,
// calling show() or calling refresh_all().
class ShowValuesTest : public ::testing::Test {
  protected:
    ShowValuesTest() : world_(std::make_unique<World>(PrefsStore::open_in_memory())) {
        reset_run_state();
        world_->scenes().register_scene("labels", [](Scene&) {});
        world_->scenes().load("labels");
        PrefsStore& p = prefs();
        p.set_int("total_coins", 345);
        p.set_int("medic_pack_count", 3);
        p.set_int("air_strike_count", 2);
        for (const char* key : {"stars_value1", "stars_value2", "stars_value3"})
            p.set_string(key, keys::kEmptyStars);
    }
    ~ShowValuesTest() override {
        // The world and its objects go first, and the run state is reset once nothing in the scene
        // is left to use it.
        world_.reset();
        reset_run_state();
    }
    PrefsStore& prefs() { return world_->prefs(); }

    // A label of `type`, set up while inactive and then shown, as a scene would have it.
    show_values& label(value_type type, const std::string& name = "label") {
        SceneObject& o = world_->scenes().active_scene()->create_object(name);
        // Kept inactive until type and text are set, because enabling is what makes the label read
        // and show its value.
        o.set_active(false);
        Text& t = o.add_component<Text>();
        // A starting text that no type produces, so a label that was not written to fails its
        // test.
        t.text = "unset";
        show_values& v = o.add_component<show_values>();
        v.type = type;
        v.text = Ref<Text>(&t);
        o.set_active(true);
        return v;
    }
    std::string shown(const show_values& v) { return v.text->text; }

    std::unique_ptr<World> world_;
};

struct TypeCase {
    const char* name;
    value_type type;
    const char* shown;
};

class ShowValuesTypeTest : public ShowValuesTest, public ::testing::WithParamInterface<TypeCase> {};

TEST_P(ShowValuesTypeTest, EachTypeShowsItsStoredValue) {
    EXPECT_EQ(shown(label(GetParam().type)), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(Types, ShowValuesTypeTest,
                         ::testing::Values(TypeCase{"Coins", value_type::coins, "345"},
                                           TypeCase{"StarsAtTheirFirstValue", value_type::stars, "0"},
                                           TypeCase{"MedKits", value_type::medic, "3"},
                                           TypeCase{"AirStrikes", value_type::airstrike, "2"}),
                         [](const auto& info) { return std::string(info.param.name); });

// All three counts are read whatever the label's type is; this one shows stars and still holds the
// coins and items.
TEST_F(ShowValuesTest, CreationReadsTheCountsIntoItsFields) {
    show_values& v = label(value_type::stars);
    EXPECT_EQ(v.coins_count, 345);
    EXPECT_EQ(v.medic, 3);
    EXPECT_EQ(v.airstrike, 2);
}

// Slot 0 and everything past slot 30 are ignored. The first string gives 3 + 2, the second -1 for
// its letter and the third 1, which makes 5.
TEST_F(ShowValuesTest, StarsAddTheDigitsOfSlotsOneToThirtyOfEachString) {
    std::string first = keys::kEmptyStars;
    first[0] = '9';  // no level: not counted
    first[1] = '3';
    first[30] = '2';
    first[31] = '9';  // past the last slot: not counted
    std::string second = keys::kEmptyStars;
    second[5] = 'x';  // no numeric value: counts -1
    std::string third = keys::kEmptyStars;
    third[17] = '1';
    prefs().set_string("stars_value1", first);
    prefs().set_string("stars_value2", second);
    prefs().set_string("stars_value3", third);
    show_values& v = label(value_type::stars);
    EXPECT_EQ(v.total_str, 3 + 2 - 1 + 1);
    EXPECT_EQ(shown(v), "5");
}

// Slots 1 to 3 of the short string give 1 + 2 + 3 = 6. The deleted string adds nothing, and
// neither does the untouched third one.
TEST_F(ShowValuesTest, ShortOrMissingStarStringsAddNothingPastTheirEnd) {
    prefs().set_string("stars_value1", "0123");
    prefs().delete_key("stars_value2");
    EXPECT_EQ(label(value_type::stars).total_str, 6);
}

TEST_F(ShowValuesTest, AnUnknownTypeLogsAndLeavesTheLabel) {
    show_values& v = label(value_type::coins);
    // Capturing starts after the label was created with a valid type, so the single message
    // counted below comes from the show() call.
    LogCapture log;
    v.type = static_cast<value_type>(7);
    // Replaces the coin value already on the label, so that leaving the text alone can be told
    // apart from writing the coins again.
    v.text->text = "kept";
    v.show();
    EXPECT_EQ(log.count("select your type"), 1);
    EXPECT_EQ(shown(v), "kept");
}

TEST_F(ShowValuesTest, EnablingShowsTheCurrentValue) {
    show_values& v = label(value_type::coins);
    v.object().set_active(false);
    // Changed while the label is inactive, so the new value can only appear through the read done
    // on enabling.
    prefs().set_int("total_coins", 12);
    v.object().set_active(true);
    EXPECT_EQ(shown(v), "12");
}

TEST_F(ShowValuesTest, RefreshAllUpdatesEveryLabel) {
    show_values& coins = label(value_type::coins, "coins");
    show_values& strikes = label(value_type::airstrike, "strikes");
    prefs().set_int("total_coins", 1000);
    prefs().set_int("air_strike_count", 9);
    // Both labels stay active throughout, so this call, and not a new enabling, has to bring in
    // the changed counts. It covers labels of different types in one pass.
    show_values::refresh_all(*world_);
    EXPECT_EQ(shown(coins), "1000");
    EXPECT_EQ(shown(strikes), "9");
}

}  // namespace
}  // namespace holdout::test
