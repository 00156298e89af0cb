// The armory in the real menu scene: buying weapons and upgrades with coins, and the loadout
// that the level then gives the player.

#include <algorithm>
#include <filesystem>

#include "game_fixture.h"
#include "level/game_manager.h"
#include "menus/weapon_selection.h"
#include "platform/shooter/weapon_manager.h"
#include "progress/object_names.h"

namespace holdout::test {
namespace {

// Each test reads the game's data into config, and both the world and the expected prices come
// from that one copy, so a test that compares the two follows the data.
class ArmoryTest : public GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        std::string error;
        auto loaded =
            load_game_config(std::filesystem::path(HOLDOUT_TEST_DATA) / "game.json", std::nullopt, &error);
        ASSERT_TRUE(loaded) << error;
        config = *loaded;
        config.loading.scene_load_frames = 2;
    }

    // The menu with `coins` to spend, the armory open on its first card.
    void open_armory(int coins) {
        // The order matters: the world brings its own store, so the coins can be written only
        // after it exists, and they must be there before the menu loads. Each call starts from a
        // new store, which lets a test open the armory once per table row without purchases
        // carrying over.
        make_world(config);
        prefs().set_int("total_coins", coins);
        load(kMainMenuScene);
        step(2);
        tap(std::string(names::kArmoryButton));
        ASSERT_TRUE(active(std::string(names::kWeaponPanel)));
    }
    // Taps Next until the card is shown. The cards wrap around, so any valid weapon number is
    // reached from any card; a number that no weapon has would loop forever.
    void show_weapon(int weapon) {
        while (panel().current_weapon != weapon) tap(std::string(names::kWeaponPanelNext));
    }
    // Looked up on each call, because open_armory replaces the world and a kept reference would
    // then dangle.
    weapon_selection& panel() {
        return *find(std::string(names::kWeaponPanel))->get_component<weapon_selection>();
    }
    int coins() { return prefs().get_int("total_coins"); }
    // Weapon numbers start at 1 and the list at 0, so weapon 2 is config.weapons[1]. This relies
    // on the data listing the weapons in the order of their numbers.
    int price_of(int weapon) const { return config.weapons[static_cast<size_t>(weapon - 1)].price; }

    GameConfig config;
};

// Weapon 1 and the knife are the player's from the start: their cards show the owned face and
// offer neither a price nor videos; every other card is locked until bought or won.
TEST_F(ArmoryTest, AFreshInstallationOwnsTheWeaponsThePlayerStartsWith) {
    open_armory(0);
    // Without such a weapon in the data, the loop below would pass without ever meeting an owned
    // weapon other than the first.
    ASSERT_TRUE(std::any_of(config.weapons.begin(), config.weapons.end(), [](const WeaponConfig& w) {
        return w.owned && w.number != 1;
    })) << "the data gives the player a second weapon from the start";
    for (const WeaponConfig& w : config.weapons) {
        SCOPED_TRACE(w.stats.id);
        show_weapon(w.number);
        const std::string card = names::weapon_card(w.number);
        // Weapon 1 counts as owned whatever its flag in the data says.
        const bool owned = w.number == 1 || w.owned;
        EXPECT_TRUE(active(card));
        EXPECT_EQ(active(card + "/owned"), owned);
        EXPECT_EQ(active(card + "/locked"), !owned);
        EXPECT_EQ(active(card + "/locked/buy"), !owned);
        EXPECT_EQ(active(card + "/locked/video"), !owned);
        EXPECT_EQ(active(card + "/owned/upgrade"), owned);
    }
}

TEST_F(ArmoryTest, AWeaponOwnedFromTheStartIsNeverPaidForAndItsStoredKeyKeepsItsMeaning) {
    open_armory(5000);
    for (const WeaponConfig& w : config.weapons) {
        if (!w.owned || w.number == 1) continue;
        SCOPED_TRACE(w.stats.id);
        show_weapon(w.number);
        Text& label = *find(names::weapon_price(w.number))->get_component<Text>();
        // A valid price that 5000 coins easily cover, so only ownership can be the reason the
        // purchase is refused.
        label.text = "100";
        panel().buy_weapon(&label);
        step();
        EXPECT_EQ(coins(), 5000);
        EXPECT_EQ(prefs().get_int("weapons_unlocked_" + std::to_string(w.number)), 0)
            << "the key records what was bought or won, and its default stays 0";
        EXPECT_TRUE(active(names::weapon_card(w.number) + "/owned"));
    }
}

TEST_F(ArmoryTest, NextAndPreviousWrapAroundTheWeapons) {
    open_armory(0);
    const int last = static_cast<int>(config.weapons.size());
    show_weapon(last);
    tap(std::string(names::kWeaponPanelNext));
    EXPECT_EQ(panel().current_weapon, 1);
    EXPECT_TRUE(active(names::weapon_card(1)));
    EXPECT_FALSE(active(names::weapon_card(last)));
    tap(std::string(names::kWeaponPanelPrevious));
    EXPECT_EQ(panel().current_weapon, last);
}

// One purchase attempt on weapon 2, with the state before it and the result expected after it.
struct BuyCase {
    const char* what;
    int coins;  // before the purchase, against the weapon's price
    bool owned_before;
    const char* price;     // the label's text; nullptr: the price from the game's data
    int presses_in_frame;  // the buy handler reached this often in one frame
    bool owned_after;
    int coins_spent;
};

TEST_F(ArmoryTest, BuyingAWeaponTakesItsPriceOnceAndOnlyWhenItIsNotOwned) {
    // Written out so the rows can be built around it: 600 is enough, 650 leaves 50, 599 is
    // refused. The check against price_of(2) below fails first if the data's price moves.
    const int price = 600;  // the pistol's
    const BuyCase cases[] = {
        {"exactly the price", price, false, nullptr, 1, true, price},
        {"more than the price", price + 50, false, nullptr, 1, true, price},
        {"one coin short", price - 1, false, nullptr, 1, false, 0},
        {"already owned", price * 3, true, nullptr, 1, true, 0},
        {"a double tap", price * 3, false, nullptr, 2, true, price},
        {"a price with a fraction", price * 3, false, "12.5", 1, false, 0},
        {"a price that is no number", price * 3, false, "free", 1, false, 0},
        {"a negative price", price * 3, false, "-5", 1, false, 0},
    };
    for (const BuyCase& c : cases) {
        SCOPED_TRACE(c.what);
        open_armory(c.coins);
        ASSERT_EQ(price_of(2), price);
        // Set with the armory already open, so the panel has to notice ownership that changed
        // after it appeared.
        if (c.owned_before) prefs().set_int("weapons_unlocked_2", 1);
        show_weapon(2);
        Text& label = *find(names::weapon_price(2))->get_component<Text>();
        if (c.price) label.text = c.price;
        // The handler is called directly because two calls must fall into one frame, with no step
        // between them. The second call must already see the weapon as owned: 1800 coins end at
        // 1200, not at 600.
        for (int i = 0; i < c.presses_in_frame; ++i) panel().buy_weapon(&label);
        step();
        EXPECT_EQ(prefs().get_int("weapons_unlocked_2") != 0, c.owned_after);
        EXPECT_EQ(coins(), c.coins - c.coins_spent);
        EXPECT_GE(coins(), 0);
        // Only a purchase that went through also selects the weapon; rows refused for the price or
        // for prior ownership skip these checks.
        if (c.owned_after && !c.owned_before) {
            EXPECT_EQ(prefs().get_int("weapon_sel_1"), 2);
            EXPECT_TRUE(active(names::weapon_card(2) + "/owned")) << "the card shows what was bought";
        }
    }
}

// The same purchase through the real button, which must vanish afterwards, while the coin display
// follows the store down to 0.
TEST_F(ArmoryTest, ATapOnBuyWithExactlyThePriceLeavesNoCoinsAndTheWeaponOwned) {
    open_armory(price_of(3));
    show_weapon(3);
    tap(names::weapon_buy_button(3));
    EXPECT_EQ(coins(), 0);
    EXPECT_EQ(prefs().get_int("weapons_unlocked_3"), 1);
    EXPECT_EQ(prefs().get_int("weapon_sel_1"), 3);
    EXPECT_FALSE(active(names::weapon_buy_button(3)));
    EXPECT_EQ(text(std::string(names::kWeaponPanel) + "/coins/value"), "0");
}

// A stored upgrade level and what the damage row must show for it.
struct RowCase {
    const char* what;
    int stored;         // the stored level; 0: none
    const char* shown;  // the price label
    bool button;        // the buy button shown
    float bar;          // fill
};

// The bar gains 0.2 per level, so levels 1 to 3 show 0.2, 0.4 and 0.6. Stored levels are held to
// that range: 9 is shown as level 3 and -4 as level 1.
TEST_F(ArmoryTest, AnUpgradeRowShowsTheNextPriceOrUpgradedAtItsTop) {
    // Damage costs 200 for level 2 and 400 for level 3, the highest.
    const RowCase cases[] = {
        {"first visit", 0, "200", true, 0.2f},           {"level 2", 2, "400", true, 0.4f},
        {"fully upgraded", 3, "UPGRADED", false, 0.6f},  {"stored above the top", 9, "UPGRADED", false, 0.6f},
        {"stored below level 1", -4, "200", true, 0.2f},
    };
    for (const RowCase& c : cases) {
        SCOPED_TRACE(c.what);
        open_armory(0);
        // Written before the upgrade view opens, since the row is filled from the store at that
        // point. A 0 leaves the key unset, as on a first visit.
        if (c.stored != 0) prefs().set_int("weapon_1_damage", c.stored);
        tap(names::weapon_upgrade_button(1));
        ASSERT_TRUE(active(names::upgrade_view(1)));
        EXPECT_EQ(text(names::upgrade_row_price(1, "damage")), c.shown);
        EXPECT_EQ(active(names::upgrade_row_button(1, "damage")), c.button);
        Image& bar = *find(names::upgrade_row(1, "damage") + "/bar/scale/fill")->get_component<Image>();
        EXPECT_NEAR(bar.fill_amount, c.bar, 1e-4f);
    }
}

// 250 coins less 200 for level 2 leave 50. The row then asks for 400, so the second tap must
// change neither the level nor the coins.
TEST_F(ArmoryTest, BuyingAnUpgradeStoresTheLevelAndTakesItsPrice) {
    open_armory(250);
    tap(names::weapon_upgrade_button(1));
    tap(names::upgrade_row_button(1, "damage"));
    EXPECT_EQ(prefs().get_int("weapon_1_damage"), 2);
    EXPECT_EQ(coins(), 50);
    EXPECT_EQ(text(names::upgrade_row_price(1, "damage")), "400");
    tap(names::upgrade_row_button(1, "damage"));
    EXPECT_EQ(prefs().get_int("weapon_1_damage"), 2) << "50 coins do not buy level 3";
    EXPECT_EQ(coins(), 50);
}

TEST_F(ArmoryTest, AStoredWeaponNumberOutOfRangeShowsTheNearestCardWithOneLogLine) {
    // Numbers below 1 fall to the first card and 99 to the sixth, the last in the test data.
    const struct { int stored, shown; } cases[] = {{0, 1}, {-3, 1}, {99, 6}};
    for (auto c : cases) {
        SCOPED_TRACE(c.stored);
        make_world(config);
        // The steps of open_armory are repeated here because the selection has to be stored
        // between making the world and loading the menu.
        prefs().set_int("weapon_sel_1", c.stored);
        load(kMainMenuScene);
        step(2);
        // Starts just before the tap, so only lines logged while the armory opens are counted.
        LogCapture log;
        tap(std::string(names::kArmoryButton));
        EXPECT_EQ(panel().current_weapon, c.shown);
        EXPECT_TRUE(active(names::weapon_card(c.shown)));
        EXPECT_EQ(log.count("is not a weapon number"), 1);
    }
}

// The whole way: coins spent in the menu give the player that weapon, upgraded, in the level.
TEST_F(ArmoryTest, TheWeaponBoughtAndUpgradedInTheArmoryIsDrawnFirstInTheLevel) {
    // Exactly the weapon's price plus 200 for its second damage level, so the check for 0 coins
    // proves that both purchases were paid for.
    open_armory(price_of(2) + 200);
    prefs().set_int("TutFirstLevel", 1);
    prefs().set_int("TutSecondLevel", 1);
    show_weapon(2);
    tap(names::weapon_buy_button(2));
    tap(names::weapon_upgrade_button(2));
    tap(names::upgrade_row_button(2, "damage"));
    ASSERT_EQ(coins(), 0);
    tap(std::string(names::kUpgradePanelBack));
    tap(std::string(names::kWeaponPanelFight));
    // Waits at most 600 frames for the level; the assertion after it turns a wait that ran out
    // into a clear failure.
    for (int i = 0; i < 600 && active_scene() != kLevelScene; ++i) step();
    ASSERT_EQ(active_scene(), kLevelScene);
    step(2);
    Weapon* drawn = world().find_with_tag(tags::kPlayer)->get_component<WeaponManager>()->current();
    ASSERT_NE(drawn, nullptr);
    EXPECT_EQ(drawn->stats.id, "pistol");
    EXPECT_TRUE(drawn->owned);
    // Index 1 is weapon 2. Its second damage level multiplies the base damage by 1.2, so the
    // upgrade has travelled from the store into the level.
    EXPECT_FLOAT_EQ(drawn->damage_per_pellet(), config.weapons[1].stats.damage * 1.2f);
}

}  // namespace
}  // namespace holdout::test
