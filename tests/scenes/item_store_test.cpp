// The item store as the player meets it: in the menu, over the coin offer panel, and in a
// level, where it holds the clock and leads back to where the player came from.

#include "game_fixture.h"
#include "hud/in_game_gui.h"
#include "level/game_manager.h"
#include "menus/store_selection.h"
#include "platform/shooter/player_controller.h"
#include "progress/object_names.h"

namespace holdout::test {
namespace {

// Opens the menu or a level from the shipped configuration, whose prices and packs the expected
// numbers rest on, then drives the game through taps and messages. The accessors look objects up
// afresh on every call, so they stay right across a scene change, but shop() and gui() dereference
// without a check and need a scene that holds the object.
class ItemStoreTest : public GameTest {
  protected:
    GameConfig config() {
        std::string error;
        auto c =
            load_game_config(std::filesystem::path(HOLDOUT_TEST_DATA) / "game.json", std::nullopt, &error);
        // A fatal assertion cannot be used in a function that returns a value, so a failed load is
        // recorded here and the default configuration lets the test run on.
        EXPECT_TRUE(c) << error;
        return c ? *c : default_game_config();
    }
    void open_menu() {
        make_world(config());
        load(kMainMenuScene);
        step(2);
    }
    // In a fresh world, or in the one running (its store kept).
    void open_level(bool fresh = true) {
        // Without a fresh world the preferences survive, which is how armour bought in the menu
        // reaches a level.
        if (fresh) make_world(config());
        prefs().set_int("TutFirstLevel", 1);
        prefs().set_int("TutSecondLevel", 1);
        load(kLevelScene);
        step();
        // The mission waits with its clock at scale 0 until this press.
        tap(std::string(names::kStartButton));
    }
    void menu_message(const std::string& name, MessageArg arg = {}) {
        find("menu_controller")->send_message(name, arg);
    }
    store_selection& shop() {
        return *find(std::string(names::kStorePanel))->get_component<store_selection>();
    }
    InGameGUI& gui() { return *world().find_component<InGameGUI>(); }
    float scale() { return world().clock().time_scale(); }
    int coins() { return prefs().get_int("total_coins"); }
};

struct Purchase {
    const char* name;
    int page, deal;  // the buy button
    int coins_before;
    const char* count_key;  // the stored count it adds to, or nullptr for armour
    int coins_after;
    // For armour this is the value expected under armour_equipped, 1 when bought and 0 when not.
    int count_after;
    bool offer_opens;  // the coin offer panel comes up
};

// The deals of data/game.json: med kits 1/100, 3/250, 6/450; air strikes 1/150, 3/400; armour 300.
TEST_F(ItemStoreTest, ABuyButtonPaysFromTheStoredBalanceAndAddsItsPack) {
    // Deals count from 0, so page 0, deal 1 is 3 kits for 250: a balance of 250 leaves 0, and 249
    // is refused untouched. On page 1 the second deal costs 400, so 1000 becomes 600 and 2 air
    // strikes become 5.
    const Purchase cases[] = {
        {"exactly the price leaves no coins", 0, 1, 250, "medic_pack_count", 0, 3 + 3, false},
        {"one coin short buys nothing", 0, 1, 249, "medic_pack_count", 249, 3, true},
        {"air strikes add to their own count", 1, 1, 1000, "air_strike_count", 600, 2 + 3, false},
        {"armour at exactly its price", 2, 0, 300, nullptr, 0, 1, false},
        {"armour short of coins", 2, 0, 299, nullptr, 299, 0, true},
    };
    for (const Purchase& c : cases) {
        SCOPED_TRACE(c.name);
        open_menu();
        prefs().set_int("total_coins", c.coins_before);
        prefs().set_int("medic_pack_count", 3);
        prefs().set_int("air_strike_count", 2);
        menu_message("store_open", c.page);
        step();
        tap(names::store_buy_button(c.page, c.deal));
        EXPECT_EQ(coins(), c.coins_after);
        if (c.count_key)
            EXPECT_EQ(prefs().get_int(c.count_key), c.count_after);
        else
            EXPECT_EQ(prefs().get_int("armour_equipped", 0), c.count_after);
        // On a refusal the offer comes up while the store stays open.
        EXPECT_EQ(active(std::string(names::kNecPanel)), c.offer_opens);
        EXPECT_TRUE(active(std::string(names::kStorePanel)));
        EXPECT_EQ(text(std::string(names::kStorePanel) + "/window/coins/value"),
                  std::to_string(c.coins_after));
    }
}

TEST_F(ItemStoreTest, CoinsGrantedWhileTheStoreIsOpenAreNeitherLostNorDoubled) {
    open_menu();
    prefs().set_int("total_coins", 100);
    menu_message("store_open", 0);
    step();
    // A reward lands while the store shows the old balance.
    prefs().set_int("total_coins", 400);
    // Pays from the stored 400 and not the 100 read at opening: 400 - 250 = 150. Going by the old
    // figure would refuse the buy, and writing it back would lose the reward.
    tap(names::store_buy_button(0, 1));
    EXPECT_EQ(coins(), 150);
    // The panel's own copy has to follow the stored balance after the buy.
    EXPECT_EQ(shop().total_coins, 150);
    tap(names::store_tab(2));
    prefs().set_int("total_coins", 450);
    tap(names::store_buy_button(2, 0));
    EXPECT_EQ(coins(), 150);
    EXPECT_EQ(prefs().get_int("armour_equipped"), 1);
}

TEST_F(ItemStoreTest, ADoubleTapBuysOnceAndALaterTapBuysAgain) {
    open_menu();
    prefs().set_int("total_coins", 1000);
    prefs().set_int("medic_pack_count", 0);
    menu_message("store_open", 0);
    step();
    tap(names::store_buy_button(0, 0));
    // This second tap comes too soon and is ignored: one pack at 100 leaves 900.
    tap(names::store_buy_button(0, 0));
    EXPECT_EQ(prefs().get_int("medic_pack_count"), 1);
    EXPECT_EQ(coins(), 900);
    // Half a second is enough for the button to accept a tap again.
    step_seconds(0.5);
    tap(names::store_buy_button(0, 0));
    EXPECT_EQ(prefs().get_int("medic_pack_count"), 2);
    EXPECT_EQ(coins(), 800);
}

TEST_F(ItemStoreTest, ArmourWaitingForTheNextMissionIsNotSoldAgain) {
    open_menu();
    prefs().set_int("total_coins", 1000);
    menu_message("store_open", 2);
    step();
    tap(names::store_buy_button(2, 0));
    // Waits out the double-tap guard, so that the refusal below can come only from armour already
    // held.
    step_seconds(0.5);
    tap(names::store_buy_button(2, 0));
    EXPECT_EQ(coins(), 700);
    EXPECT_EQ(prefs().get_int("armour_selected"), 0);
    EXPECT_EQ(text(names::store_buy_button(2, 0) + "/label"), "FITTED");
    // The remaining 700 coins would cover the 300, so the refusal must not be presented as a lack
    // of coins.
    EXPECT_FALSE(active(std::string(names::kNecPanel)));
}

TEST_F(ItemStoreTest, AFailedPurchaseInTheMenuReturnsFromTheCoinOfferToTheStore) {
    open_menu();
    prefs().set_int("total_coins", 0);
    menu_message("store_open", 0);
    step();
    tap(names::store_buy_button(0, 0));
    ASSERT_TRUE(active(std::string(names::kNecPanel)));
    EXPECT_TRUE(active(std::string(names::kStorePanel)));
    tap(std::string(names::kNecOkButton));
    EXPECT_FALSE(active(std::string(names::kNecPanel)));
    EXPECT_TRUE(active(std::string(names::kStorePanel)));
}

TEST_F(ItemStoreTest, TheStoreOpenedOverTwoPanelsReturnsToTheLaterOne) {
    open_menu();
    // The main panel and the coin offer panel both showing: the offer comes later in the order.
    find(std::string(names::kNecPanel))->set_active(true);
    step();
    // Opening hides both panels but only the later one is returned to, so back shows the offer and
    // leaves the main panel hidden.
    menu_message("store_open", 1);
    step();
    EXPECT_FALSE(active("main_menu_panel"));
    EXPECT_FALSE(active(std::string(names::kNecPanel)));
    EXPECT_TRUE(active("store_panel/window/page_1"));
    tap(std::string(names::kStoreBackButton));
    EXPECT_TRUE(active(std::string(names::kNecPanel)));
    EXPECT_FALSE(active("main_menu_panel"));
    EXPECT_FALSE(active(std::string(names::kStorePanel)));
}

TEST_F(ItemStoreTest, TheBackKeyLeavesTheCoinOfferFirstThenTheStore) {
    open_menu();
    prefs().set_int("total_coins", 0);
    tap("main_menu_panel/store");
    tap(names::store_buy_button(0, 0));
    ASSERT_TRUE(active(std::string(names::kNecPanel)));
    // Press and release get a step each; without the release the second call would not be a new
    // press.
    const auto back_key = [&] {
        world().input().key_event(Key::Escape, true);
        step();
        world().input().key_event(Key::Escape, false);
        step();
    };
    back_key();
    EXPECT_FALSE(active(std::string(names::kNecPanel)));
    EXPECT_TRUE(active(std::string(names::kStorePanel)));
    back_key();
    EXPECT_FALSE(active(std::string(names::kStorePanel)));
    EXPECT_TRUE(active("main_menu_panel"));
}

TEST_F(ItemStoreTest, BackWithNoRecordedPanelShowsTheMainPanel) {
    open_menu();
    // Shown directly instead of through store_open, so no panel to return to has been recorded.
    find(std::string(names::kStorePanel))->set_active(true);
    find("main_menu_panel")->set_active(false);
    step();
    tap(std::string(names::kStoreBackButton));
    EXPECT_TRUE(active("main_menu_panel"));
    EXPECT_FALSE(active(std::string(names::kStorePanel)));
}

TEST_F(ItemStoreTest, PlayInTheMenuStartsTheMissionThroughTheLoadingPanel) {
    open_menu();
    menu_message("store_open", 0);
    step();
    tap(std::string(names::kStorePlayButton));
    EXPECT_TRUE(active(std::string(names::kLoadingPanel)));
    EXPECT_FALSE(active(std::string(names::kStorePanel)));
    step_seconds(3);
    EXPECT_EQ(active_scene(), kLevelScene);
}

TEST_F(ItemStoreTest, TheLevelStoreHoldsTheClockAndGivesTheSameScaleBack) {
    // The 0.5 row tells giving the old scale back from simply setting it to 1.
    const float scales[] = {1.f, 0.5f};
    for (float before : scales) {
        SCOPED_TRACE(before);
        open_level();
        world().clock().set_time_scale(before);
        // With no air strikes left, the HUD button opens the store. The HUD keeps its own count,
        // hence the refresh that follows the write.
        prefs().set_int("air_strike_count", 0);
        gui().refresh_values();
        tap(std::string(names::kAirStrikeButton));
        ASSERT_TRUE(active(std::string(names::kStorePanel)));
        EXPECT_FLOAT_EQ(scale(), 0.f);
        const double game_time = world().clock().time();
        step(30);
        EXPECT_DOUBLE_EQ(world().clock().time(), game_time);
        tap(std::string(names::kStoreBackButton));
        EXPECT_FLOAT_EQ(scale(), before);
        EXPECT_TRUE(active(std::string(names::kMedicKitButton)));
    }
}

TEST_F(ItemStoreTest, ABuyInTheLevelReachesTheItemButtonsAtOnce) {
    open_level();
    prefs().set_int("air_strike_count", 0);
    prefs().set_int("total_coins", 400);
    gui().refresh_values();
    tap(std::string(names::kAirStrikeButton));
    ASSERT_TRUE(active("store_panel/window/page_1"));
    tap(names::store_buy_button(1, 1));
    // Checked while the store is still open: the HUD's count must change with the buy, not on the
    // return to the mission.
    EXPECT_EQ(gui().total_air_strikes, 3);
    tap(std::string(names::kStorePlayButton));  // the mission goes on
    EXPECT_EQ(text("hud_items/ingame_penel/air_strike/count"), "3");
    EXPECT_EQ(active_scene(), kLevelScene);
    EXPECT_FLOAT_EQ(scale(), 1.f);
}

// However the mission ended (the delayed end of GameManager, or the HUD told at once), play
// from the store reloads the level.
TEST_F(ItemStoreTest, PlayAfterALostMissionReloadsTheLevelOnEveryEndPath) {
    const char* paths[] = {"player_dead", "CallGameFail"};
    for (const char* path : paths) {
        SCOPED_TRACE(path);
        open_level();
        world().find_component<GameManager>()->object().send_message(path);
        // Two seconds cover the delayed end as well as the immediate one.
        step_seconds(2);
        ASSERT_TRUE(active(std::string(names::kLevelFailPanel)));
        tap(std::string(names::kLevelFailPanel) + "/window/store");
        ASSERT_TRUE(active(std::string(names::kStorePanel)));
        // Kept only for comparing addresses. The scene after the reload has the same name, so a
        // different object is what shows that it was loaded anew. The pointer must not be
        // dereferenced once the reload has run.
        Scene* before = world().scenes().active_scene();
        tap(std::string(names::kStorePlayButton));
        EXPECT_TRUE(active(std::string(names::kLoadingPanel)));
        step_seconds(3);
        EXPECT_EQ(active_scene(), kLevelScene);
        EXPECT_NE(world().scenes().active_scene(), before);
        EXPECT_FLOAT_EQ(scale(), 0.f);  // the new mission waits for its start press
    }
}

TEST_F(ItemStoreTest, BackFromTheLevelStoreWithNoRecordedPanelShowsTheItemButtons) {
    open_level();
    // Bypasses the normal opening as in the menu test, so nothing is recorded; in a level the
    // fallback is the item buttons.
    find(std::string(names::kStorePanel))->set_active(true);
    find("hud_items/ingame_penel")->set_active(false);
    step();
    tap(std::string(names::kStoreBackButton));
    EXPECT_TRUE(active("hud_items/ingame_penel"));
}

TEST_F(ItemStoreTest, BoughtArmourStartsTheNextMissionAboveFullHealthOnTheHud) {
    open_menu();
    prefs().set_int("total_coins", 300);
    menu_message("store_open", 2);
    step();
    tap(names::store_buy_button(2, 0));
    ASSERT_EQ(prefs().get_int("armour_equipped"), 1);

    // Keeps the preferences, and with them armour_equipped at 1. The level uses that up as it
    // starts: health is 1.5 times the starting value and the key is back at 0, so the next load
    // finds nothing to add.
    open_level(false);
    PlayerController& player = *world().find_component<PlayerController>();
    EXPECT_FLOAT_EQ(player.hit_points(), 1.5f * player.starting_hit_points());
    EXPECT_TRUE(active("hud/armour"));
    EXPECT_EQ(text("hud/armour"), "ARMOUR +50");
    EXPECT_EQ(prefs().get_int("armour_equipped"), 0);
    // Used up: the mission after starts at plain full health.
    open_level(false);
    // Looked up again because the reload brought a new player; the earlier reference belongs to
    // the old scene.
    PlayerController& next = *world().find_component<PlayerController>();
    EXPECT_FLOAT_EQ(next.hit_points(), next.starting_hit_points());
    EXPECT_FALSE(active("hud/armour"));
}

}  // namespace
}  // namespace holdout::test
