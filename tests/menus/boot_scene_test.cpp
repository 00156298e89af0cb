/*
 * Tests the game's start, from the boot scene to the main menu. Each test makes a world, in some
 * cases with a prepared store that plays the part of an earlier launch, loads the boot scene and
 * runs one frame. The stored consent answer then steers everything: without it the dialog waits
 * and the ads stay off, with it the loading bar runs and the ads start. Once the bar is full the
 * menu takes over and adds stored values of its own.
 */
#include "game_fixture.h"
#include "menus/preloadingscene.h"
#include "progress/prefs_keys.h"

namespace holdout::test {
namespace {

class BootSceneTest : public GameTest {
  protected:
    // Passing a store makes this a later launch with those values already saved; the null default
    // stands for a first start. The config is taken by value, so the change below stays within
    // this call.
    void boot(GameConfig config = default_game_config(), bool dev = false,
              std::unique_ptr<PrefsStore> store = nullptr) {
        // Keeps the background load to two frames, far shorter than the bar, so the bar alone
        // decides when the menu appears.
        config.loading.scene_load_frames = 2;
        make_world(config, dev, std::move(store));
        load(kBootScene);
        step();
    }
};

TEST_F(BootSceneTest, FirstStartAsksForConsentAndWritesTheFirstRunValues) {
    boot();
    EXPECT_TRUE(active("consent_dialog"));
    EXPECT_FALSE(active("loading_panel"));

    EXPECT_EQ(prefs().get_int("total_coins"), 10);
    EXPECT_EQ(prefs().get_int("air_strike_count"), 2);
    EXPECT_EQ(prefs().get_int("medic_pack_count"), 3);
    EXPECT_EQ(prefs().get_int("weapons_unlocked_1"), 1);
    EXPECT_EQ(prefs().get_int("yes_no_rate_us"), -1);
    // Not the key that holds the player's answer: that is PlayerConsent, which must still be
    // missing while the dialog is open.
    EXPECT_EQ(prefs().get_int("consent"), -1);
    EXPECT_EQ(prefs().get_int("level_start_count"), 1);
    EXPECT_FLOAT_EQ(prefs().get_float("sen_value"), 0.5f);
    EXPECT_FLOAT_EQ(prefs().get_float("music_value"), 0.5f);
    EXPECT_FLOAT_EQ(prefs().get_float("fake_loading_time_factor"), 6.f);
    for (int level = 1; level <= 5; ++level) EXPECT_EQ(prefs().get_int(keys::level_fail_count(level)), 1);
    for (const char* key : {"stars_value1", "stars_value2", "stars_value3"})
        EXPECT_EQ(prefs().get_string(key), std::string(61, '0')) << key;
    // This key is left to the menu, which writes it when it starts.
    EXPECT_FALSE(prefs().has_key("levels_unlocked"));
    EXPECT_FALSE(prefs().has_key("PlayerConsent"));
}

TEST_F(BootSceneTest, EitherAnswerIsStoredAndStartsTheBar) {
    struct Case {
        const char* button;
        int stored;
        const char* metadata;
    };
    for (Case c : {Case{"consent_dialog/accept", 1, "true"}, Case{"consent_dialog/decline", 0, "false"}}) {
        SCOPED_TRACE(c.button);
        // A new world for each answer, so the second round meets the dialog again.
        boot();
        tap(c.button);
        // The fallback of -5 matches neither answer, so a declined 0 has to be stored and cannot
        // be mistaken for a missing key.
        EXPECT_EQ(prefs().get_int("PlayerConsent", -5), c.stored);
        EXPECT_EQ(world().service<AdSdk>()->metadata("gdpr", "consent"), c.metadata);
        EXPECT_FALSE(active("consent_dialog"));
        EXPECT_TRUE(active("loading_panel"));
    }
}

TEST_F(BootSceneTest, MenuAppearsWhenTheBarIsFullAndNotBefore) {
    boot();
    step_seconds(8);  // the menu has long loaded in the background, but consent is pending
    EXPECT_EQ(active_scene(), kBootScene);
    tap("consent_dialog/accept");
    // The bar takes about 5 seconds from the answer, and the 8 seconds spent waiting do not count.
    // At 4.9 it is over 0.9 but not full; at 5.1 the menu is up.
    step_seconds(4.9);
    EXPECT_EQ(active_scene(), kBootScene);
    auto* fill = find("loading_panel/bar/fill")->get_component<Image>();
    EXPECT_GT(fill->fill_amount, 0.9f);
    EXPECT_LT(fill->fill_amount, 1.f);
    step_seconds(0.2);
    EXPECT_EQ(active_scene(), kMainMenuScene);
}

TEST_F(BootSceneTest, LaterStartsSkipTheDialogAndRunTheBarAtOnce) {
    auto store = PrefsStore::open_in_memory();
    // A refusal is stored as 0, so the dialog must be skipped because the key exists, not because
    // its value is nonzero.
    store->set_int("PlayerConsent", 0);
    boot(default_game_config(), false, std::move(store));
    EXPECT_FALSE(active("consent_dialog"));
    EXPECT_TRUE(active("loading_panel"));
    step_seconds(5.1);
    EXPECT_EQ(active_scene(), kMainMenuScene);
}

// The SDK forgets the answer with the process: a later launch hands it over again before the
// ads start, and the ad object survives the move to the menu.
TEST_F(BootSceneTest, TheStoredAnswerReachesTheSdkAtEveryLaunchBeforeTheAdsStart) {
    for (auto [stored, metadata] : {std::pair{1, "true"}, std::pair{0, "false"}}) {
        SCOPED_TRACE(metadata);
        auto store = PrefsStore::open_in_memory();
        store->set_int("PlayerConsent", stored);
        boot(default_game_config(), false, std::move(store));
        AdSdk& sdk = *world().service<AdSdk>();
        // Checked before any further frame, while the ads are given three more frames to start;
        // this is what shows that the answer arrives first.
        EXPECT_EQ(sdk.metadata("gdpr", "consent"), metadata);
        EXPECT_EQ(sdk.personalised(), stored == 1);
        step(3);
        EXPECT_TRUE(sdk.is_initialized());
        step_seconds(5.5);
        ASSERT_EQ(active_scene(), kMainMenuScene);
        EXPECT_TRUE(world().find_with_tag("ads_obj").exists());
    }
}

TEST_F(BootSceneTest, UntilTheDialogIsAnsweredNoAdStartsAndNoneIsPersonalised) {
    boot();
    step_seconds(3);
    AdSdk& sdk = *world().service<AdSdk>();
    EXPECT_FALSE(sdk.is_initialized());
    EXPECT_EQ(sdk.metadata("gdpr", "consent"), "");
    EXPECT_FALSE(sdk.personalised());
    // The ad object is already there, so it is the missing answer that holds the ads back.
    ASSERT_TRUE(world().find_with_tag("ads_obj").exists());
    tap("consent_dialog/decline");
    // Declining still starts the ads, only without personalisation.
    step(3);
    EXPECT_TRUE(sdk.is_initialized());
    EXPECT_FALSE(sdk.personalised());
}

TEST_F(BootSceneTest, CoinDefaultDependsOnTheBuildAndNeverChangesABalance) {
    struct Case {
        bool dev;
        bool do_not_increase;
        std::optional<int> existing;
        int expected;
    };
    // The flag matters only in a dev build, where it lowers the default from 999999 to 20;
    // otherwise new players get 10 either way. The last two rows keep an existing balance, and the
    // stored 0 shows that the key's presence decides, not its value.
    for (Case c : {Case{false, false, {}, 10}, Case{false, true, {}, 10}, Case{true, false, {}, 999999},
                   Case{true, true, {}, 20}, Case{true, false, 55, 55}, Case{false, false, 0, 0}}) {
        SCOPED_TRACE(::testing::Message() << "dev " << c.dev << " no-increase " << c.do_not_increase);
        auto store = PrefsStore::open_in_memory();
        if (c.existing) store->set_int("total_coins", *c.existing);
        GameConfig config = default_game_config();
        config.boot.do_not_increase_coins = c.do_not_increase;
        boot(config, c.dev, std::move(store));
        EXPECT_EQ(prefs().get_int("total_coins"), c.expected);
    }
}

// Zeros and an unusual 1.7 must survive because their keys exist. Only weapons_unlocked_1 is
// overwritten, from 0 to 1, so the player always has the starting weapon.
TEST_F(BootSceneTest, FirstRunWritesOnlyMissingKeysExceptTheStartingWeapon) {
    auto store = PrefsStore::open_in_memory();
    store->set_int("weapons_unlocked_1", 0);
    store->set_int("air_strike_count", 0);
    store->set_float("sen_value", 1.7f);
    store->set_int("yes_no_rate_us", 0);
    boot(default_game_config(), false, std::move(store));
    EXPECT_EQ(prefs().get_int("weapons_unlocked_1"), 1);
    EXPECT_EQ(prefs().get_int("air_strike_count"), 0);
    EXPECT_FLOAT_EQ(prefs().get_float("sen_value"), 1.7f);
    EXPECT_EQ(prefs().get_int("yes_no_rate_us"), 0);
}

// With the setting on, the first stored value is 1 in place of the usual -1.
TEST_F(BootSceneTest, DirectRatePromptSettingDecidesTheFirstRateAnswer) {
    GameConfig config = default_game_config();
    config.boot.can_show_direct_rate_us = true;
    boot(config);
    EXPECT_EQ(prefs().get_int("yes_no_rate_us"), 1);
}

TEST_F(BootSceneTest, MenuStartEnsuresUnlockedLevelsAndLanguage) {
    auto store = PrefsStore::open_in_memory();
    store->set_int("PlayerConsent", 1);
    boot(default_game_config(), false, std::move(store));
    // Just past the bar's 5 seconds; the extra frame after the scene check lets the menu write its
    // values.
    step_seconds(5.2);
    ASSERT_EQ(active_scene(), kMainMenuScene);
    step();
    EXPECT_EQ(prefs().get_int("levels_unlocked"), 1);
    EXPECT_EQ(prefs().get_int("language_selected"), 1);
}

}  // namespace
}  // namespace holdout::test
