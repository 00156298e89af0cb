// The two older stores drawn through the immediate-mode interface: their deals, the pause
// while open, the not-enough prompt, and that only development builds carry them.

#include <gtest/gtest.h>

#include "game_fixture.h"
#include "menus/store.h"
#include "menus/store1.h"
#include "platform/engine/ui/immediate_gui.h"
#include "platform/engine/world.h"

namespace holdout::test {
namespace {

// Runs either older store as a component in an otherwise empty scene and plays it by touch. The
// fixture's open() builds a new world, adds the store, opens it and steps a frame; tap_design()
// then presses the rectangles the store itself exposes. The tests compare the store's public
// fields with the saved keys, since purchases work on the saved balance. The last test loads the
// real main menu instead, to see in which builds the stores exist.
class ImmediateStoreTest : public GameTest {
  protected:
    template <typename S>
    S& open(bool in_level = false) {
        make_world();
        world().scenes().register_scene("shop", [](Scene&) {});
        load("shop");
        Scene& scene = *world().scenes().active_scene();
        // An object tagged Player makes the store treat the scene as a level, which sets
        // is_game_play. It is created before the store so that it is already there when the store
        // first runs.
        if (in_level) scene.create_object("player").set_tag("Player");
        SceneObject& o = scene.create_object("old_store");
        S& s = o.add_component<S>();
        step();
        s.open_store();
        step();
        return s;
    }
    // A tap on the middle of a design rectangle (1280 x 720, top left origin, as drawn).
    void tap_design(Rect r) {
        // Design rectangles count y downward from the top, touches count it upward from the
        // bottom. With a height of 720, a rectangle at y 100 and 40 high has its middle at 120,
        // which is touched at 600.
        const Vec2 at{r.x + r.w * 0.5f, kReferenceHeight - (r.y + r.h * 0.5f)};
        world().input().touch_down(4, at);
        // Press and release fall in separate frames, so that the interface is run once with the
        // finger down and once after it lifts.
        step();
        world().input().touch_up(4, at);
        step();
    }
    int coins() { return prefs().get_int("total_coins"); }
};

TEST_F(ImmediateStoreTest, FirstRunValuesDifferBetweenTheTwoStores) {
    struct Case {
        const char* name;
        bool first;
        int air_strikes, med_kits;
    };
    const Case cases[] = {{"store", true, 4, 2}, {"store1", false, 1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.first)
            open<store>();
        else
            open<store1>();
        EXPECT_EQ(prefs().get_int("air_strike_count"), c.air_strikes);
        EXPECT_EQ(prefs().get_int("medic_pack_count"), c.med_kits);
        EXPECT_EQ(prefs().get_int("armour_selected"), -1);
        EXPECT_EQ(prefs().get_int("armour_equipped"), 0);
    }
}

TEST_F(ImmediateStoreTest, ADealPaysFromTheStoredBalanceEvenIfTheShownOneIsOld) {
    store1& s = open<store1>();
    ASSERT_EQ(s.total_coins, 0);
    // The balance is exactly the price and is written behind the store's back: its total_coins
    // field was read as 0, so the deal can succeed only by reading the prefs again, and it leaves
    // 0.
    prefs().set_int("total_coins", s.medi_prices[1]);  // earned while the store is open
    tap_design(deal_rect(s.medi_pack_screen_btnR, 1));
    EXPECT_EQ(coins(), 0);
    // The 1 is the med kit count that store1 writes on its first run.
    EXPECT_EQ(prefs().get_int("medic_pack_count"), 1 + s.medi_pack_deal[1]);
    EXPECT_EQ(s.total_medi_pack, 1 + s.medi_pack_deal[1]);
    EXPECT_FALSE(s.show_not_enough_propmt);
}

TEST_F(ImmediateStoreTest, ShortOfCoinsShowsThePromptUntilOk) {
    store& s = open<store>();
    // One coin short, the closest balance that must still be refused.
    prefs().set_int("total_coins", s.air_strike_prices[0] - 1);
    tap_design(deal_rect(s.air_strike_screen_btnR, 0));
    EXPECT_TRUE(s.show_not_enough_propmt);
    EXPECT_EQ(coins(), s.air_strike_prices[0] - 1);
    // The deals are not drawn under the prompt: a tap there buys nothing.
    prefs().set_int("total_coins", 10000);
    tap_design(deal_rect(s.air_strike_screen_btnR, 0));
    // Still the first-run count of 4, although 10000 coins would now pay for the deal.
    EXPECT_EQ(prefs().get_int("air_strike_count"), 4);
    tap_design(s.ok_btnR);
    EXPECT_FALSE(s.show_not_enough_propmt);
}

TEST_F(ImmediateStoreTest, ArmourIsBoughtOnceWhileItWaitsForTheNextMission) {
    store& s = open<store>();
    // Enough for two, so the second tap is refused because armour is already waiting and not for
    // lack of coins.
    prefs().set_int("total_coins", 2 * s.armour_price);
    tap_design(s.armour_btnR);
    step_seconds(0.5);
    tap_design(s.armour_btnR);
    EXPECT_EQ(coins(), s.armour_price);
    EXPECT_EQ(s.armour_type_euiped, 0);
    EXPECT_EQ(prefs().get_int("armour_selected"), 0);
    EXPECT_EQ(prefs().get_int("armour_equipped"), 1);
}

TEST_F(ImmediateStoreTest, OpenTheClockStandsAndBackGivesThePreviousScale) {
    store& s = open<store>(true);
    EXPECT_TRUE(s.is_game_play);
    EXPECT_FLOAT_EQ(world().clock().time_scale(), 0.f);
    EXPECT_TRUE(s.called);
    // In a level there is no play button: its place takes no press.
    tap_design(s.play_btnR);
    EXPECT_TRUE(s.is_store_selected);
    tap_design(s.back_btnR);
    EXPECT_FALSE(s.is_store_selected);
    EXPECT_FALSE(s.called);
    EXPECT_FLOAT_EQ(world().clock().time_scale(), 1.f);
}

TEST_F(ImmediateStoreTest, OnlyDevelopmentBuildsCarryTheOlderStores) {
    for (bool dev : {false, true}) {
        SCOPED_TRACE(dev);
        make_world(default_game_config(), dev);
        load(kMainMenuScene);
        // Presence is compared with the flag itself, so the loop proves both that a development
        // build has the stores and that a normal one lacks them.
        step();
        EXPECT_EQ(find("development_stores") != nullptr, dev);
        EXPECT_EQ(find("store_panel/window/old_store") != nullptr, dev);
    }
}

}  // namespace
}  // namespace holdout::test
