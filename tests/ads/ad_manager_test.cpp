#include "ads/ad_manager.h"
#include "ads/ad_label.h"

#include <optional>
#include <string>

#include "ads_fixture.h"
#include "level/game_manager.h"
#include "progress/prefs_keys.h"

namespace holdout::test {
namespace {

// What one request led to: an ad of the SDK, the promotion raised through
// On_Show_Custom_Interstitial, or neither.
enum class Shown { Nothing, Sdk, Promotion };

// One row of the table: the inputs first, then the expected outcome. The name becomes part of the
// test's name, so it must be unique and hold only letters, digits and underscores.
struct InterstitialCase {
    const char* name;
    int priority;  // the remote "Priority"
    AdWorldSetup setup;
    INTERSTITIALTYPE type;
    // False means that start_ads is not called, so the SDK has not been initialised when the
    // interstitial is asked for.
    bool interstitial_ready;
    int level;
    std::optional<int> counter_before;  // "CounterForLevelStart"; none: missing
    Shown shown;
    // None means that the key must be gone afterwards, which is not the same as a stored zero.
    std::optional<int> counter_after;

    // GoogleTest finds this by argument lookup and prints the row's name in its messages instead
    // of the raw bytes of the struct.
    friend void PrintTo(const InterstitialCase& c, std::ostream* os) { *os << c.name; }
};

// Like the two helpers after it, changes a single field and leaves the others at the defaults:
// online, a release build, a Wednesday.
AdWorldSetup on_saturday() {
    AdWorldSetup s;
    s.today = kSaturday;
    return s;
}
AdWorldSetup development() {
    AdWorldSetup s;
    s.development_build = true;
    return s;
}
AdWorldSetup offline() {
    AdWorldSetup s;
    s.online = false;
    return s;
}

class InterstitialDecisionTest : public AdsTest, public ::testing::WithParamInterface<InterstitialCase> {};

TEST_P(InterstitialDecisionTest, ShowsWhatTheSettingThePlacementAndTheCounterAllow) {
    const InterstitialCase& c = GetParam();
    make_world(c.setup);
    if (c.interstitial_ready) start_ads();
    // Goes through read_date, so the value AdManager works with can differ from the row's
    // priority: 1 on a Saturday is stored as 2, and so is 0 in a development build.
    fetch_setting(c.priority);
    // A static member that outlives the world, so the case sets it itself instead of relying on
    // what an earlier test left.
    GameManager::level_no = c.level;
    // Must come after start_ads: initialisation removes this key and would wipe out the count the
    // row asks for.
    prefs().delete_key(keys::kCounterForLevelStart);
    if (c.counter_before) prefs().set_int(keys::kCounterForLevelStart, *c.counter_before);
    int promotions = 0;
    AdManager::On_Show_Custom_Interstitial.subscribe([&] { ++promotions; });

    ads().ShowInterstitial(c.type, true);

    // The SDK is looked at first, so an ad and a promotion together would read as Sdk. The
    // promotion count checked below catches that, as it must then be zero.
    const Shown shown = sdk().showing() ? Shown::Sdk : promotions > 0 ? Shown::Promotion : Shown::Nothing;
    EXPECT_EQ(shown, c.shown);
    EXPECT_EQ(promotions, c.shown == Shown::Promotion ? 1 : 0);
    // The default of -1 equals none of the expected counts, so a missing key fails here instead of
    // passing as a number.
    if (c.counter_after)
        EXPECT_EQ(prefs().get_int(keys::kCounterForLevelStart, -1), *c.counter_after);
    else
        EXPECT_FALSE(prefs().has_key(keys::kCounterForLevelStart));
}

const AdWorldSetup kWeekday{};

// Names carry the remote value, so "s1_saturday_exit_sdk" sends 1 but runs with the stored 2.
// Level starts at setting 0 count up: a missing counter becomes 2, 3 becomes 4, and at 4 the ad is
// due and the count restarts at 1, even if no ad was ready. At setting 1 the ad shows without
// waiting for the count and the key is removed. Mission 1 and a missing network leave the counter
// as it was.
INSTANTIATE_TEST_SUITE_P(
    Settings, InterstitialDecisionTest,
    ::testing::Values(
        InterstitialCase{
            "s0_settings_nothing", 0, kWeekday, SettingsInterstitial, true, 1, {}, Shown::Nothing, {}},
        InterstitialCase{"s1_exit_nothing", 1, kWeekday, ExitInterstitial, true, 1, {}, Shown::Nothing, {}},
        InterstitialCase{"s2_settings_sdk", 2, kWeekday, SettingsInterstitial, true, 1, {}, Shown::Sdk, {}},
        InterstitialCase{
            "s1_saturday_exit_sdk", 1, on_saturday(), ExitInterstitial, true, 1, {}, Shown::Sdk, {}},
        InterstitialCase{"s0_development_settings_sdk",
                         0,
                         development(),
                         SettingsInterstitial,
                         true,
                         1,
                         {},
                         Shown::Sdk,
                         {}},
        InterstitialCase{"s0_saturday_pause_nothing",
                         0,
                         on_saturday(),
                         PauseInterstitial,
                         true,
                         1,
                         {},
                         Shown::Nothing,
                         {}},
        InterstitialCase{"s1_pause_nothing", 1, kWeekday, PauseInterstitial, true, 1, {}, Shown::Nothing, {}},
        InterstitialCase{
            "s1_saturday_pause_sdk", 1, on_saturday(), PauseInterstitial, true, 1, {}, Shown::Sdk, {}},
        InterstitialCase{"s2_pause_not_ready_promotion",
                         2,
                         kWeekday,
                         PauseInterstitial,
                         false,
                         1,
                         {},
                         Shown::Promotion,
                         {}},
        InterstitialCase{"s0_level_end_sdk", 0, kWeekday, LevelEndInterstitial, true, 1, {}, Shown::Sdk, {}},
        InterstitialCase{"s0_level_end_not_ready_nothing",
                         0,
                         kWeekday,
                         LevelEndInterstitial,
                         false,
                         1,
                         {},
                         Shown::Nothing,
                         {}},
        InterstitialCase{"s1_level_end_not_ready_promotion",
                         1,
                         kWeekday,
                         LevelEndInterstitial,
                         false,
                         1,
                         {},
                         Shown::Promotion,
                         {}},
        InterstitialCase{"s2_level_start_mission_1_untouched",
                         2,
                         kWeekday,
                         LevelStartInterstitial,
                         true,
                         1,
                         {3},
                         Shown::Nothing,
                         {3}},
        InterstitialCase{"s1_level_start_sdk_clears_counter",
                         1,
                         kWeekday,
                         LevelStartInterstitial,
                         true,
                         2,
                         {3},
                         Shown::Sdk,
                         {}},
        InterstitialCase{"s0_first_level_start_counts_two",
                         0,
                         kWeekday,
                         LevelStartInterstitial,
                         true,
                         2,
                         {},
                         Shown::Nothing,
                         {2}},
        InterstitialCase{"s0_third_level_start_counts_four",
                         0,
                         kWeekday,
                         LevelStartInterstitial,
                         true,
                         5,
                         {3},
                         Shown::Nothing,
                         {4}},
        InterstitialCase{"s0_fourth_level_start_sdk_restarts_count",
                         0,
                         kWeekday,
                         LevelStartInterstitial,
                         true,
                         2,
                         {4},
                         Shown::Sdk,
                         {1}},
        InterstitialCase{"s0_fourth_level_start_not_ready_nothing",
                         0,
                         kWeekday,
                         LevelStartInterstitial,
                         false,
                         2,
                         {4},
                         Shown::Nothing,
                         {1}},
        InterstitialCase{
            "s1_simple_promotion", 1, kWeekday, SimpleInterstitial, true, 1, {}, Shown::Promotion, {}},
        InterstitialCase{
            "s0_simple_nothing", 0, kWeekday, SimpleInterstitial, true, 1, {}, Shown::Nothing, {}},
        InterstitialCase{"offline_s2_level_end_nothing",
                         2,
                         offline(),
                         LevelEndInterstitial,
                         true,
                         1,
                         {},
                         Shown::Nothing,
                         {}},
        InterstitialCase{"offline_level_start_counter_untouched",
                         0,
                         offline(),
                         LevelStartInterstitial,
                         true,
                         2,
                         {4},
                         Shown::Nothing,
                         {4}}),
    [](const auto& info) { return std::string(info.param.name); });

// The counter is stored before start_ads, so its absence afterwards is the work of initialisation.
// The banner flag stays false because a banner is loaded only once one is asked for.
TEST_F(AdsTest, InitialisationRestartsTheLevelStartCountAndLoadsTheFullScreenPlacements) {
    make_world();
    prefs().set_int(keys::kCounterForLevelStart, 3);
    start_ads();
    EXPECT_FALSE(prefs().has_key(keys::kCounterForLevelStart));
    EXPECT_TRUE(vidora().InterstitialBool);
    EXPECT_TRUE(vidora().RewardVideoBool);
    EXPECT_FALSE(vidora().BannerBool);
}

TEST_F(AdsTest, AShownInterstitialIsCountedAndReloadedAfterFifteenSeconds) {
    make_world();
    start_ads();
    ads().ShowInterstitial(LevelEndInterstitial, false);
    // The flag drops with the showing itself, before any frame has run, so the same loaded ad
    // cannot be offered twice.
    EXPECT_FALSE(vidora().InterstitialBool);
    // Two seconds are 120 frames. The fixture closes an ad after half a second, about 30 frames,
    // and the rest is ample for a reload that takes no time.
    step_seconds(2);  // the stand-in closes it by itself
    ASSERT_FALSE(sdk().showing());
    EXPECT_TRUE(vidora().InterstitialBool) << "the completion asks for the placement again";
    // Must stop the test when it fails, because back() on an empty deque is undefined.
    ASSERT_FALSE(events().empty());
    EXPECT_EQ(events().back().name, "acct_For_Vidora");
}

TEST_F(AdsTest, ThePromotionTokenOfAnUnreachableSdkGivesWayToThePromotion) {
    make_world();
    fetch_setting(2);
    // start_ads is not called here, so "Vidora" has nothing ready and the walk through the list
    // goes on to "Server", which raises the promotion.
    ads().LevelEndInitPriority = {"Admob", "Vidora", "Server"};
    int promotions = 0;
    AdManager::On_Show_Custom_Interstitial.subscribe([&] { ++promotions; });
    ads().ShowInterstitial(LevelEndInterstitial, false);
    EXPECT_EQ(promotions, 1) << "\"Admob\" is skipped at the level end, \"Vidora\" is not ready";
    // This list has no "Server", so a promotion can come only from "Admob": the same token is
    // passed over at the level end but raises the promotion in the menu.
    ads().MainMenuInitPriority = {"Admob", "Vidora"};
    ads().ShowInterstitial(SettingsInterstitial, false);
    EXPECT_EQ(promotions, 2) << "\"Admob\" hands over to the promotion in the menu's list";
}

TEST_F(AdsTest, AnUnknownPlacementIsNotReadyAndStartsItsLoad) {
    make_world();
    // With the SDK running, the false answer comes from the unknown name and not from an SDK that
    // has yet to start.
    start_ads();
    EXPECT_FALSE(vidora().IsPlacementReady("Other_Android"));
}

// A weekend lifts 1 to 2 and leaves 0 and 3 as they came. A development build stores 2 for both 0
// and 5, even on a weekday.
TEST_F(AdsTest, RemoteSettingFollowsTheWeekendAndTheDevelopmentBuild) {
    struct Case {
        AdWorldSetup setup;
        int priority;
        int stored;
    };
    for (const Case& c : {Case{kWeekday, 1, 1}, Case{on_saturday(), 1, 2}, Case{on_saturday(), 0, 0},
                          Case{on_saturday(), 3, 3}, Case{development(), 0, 2}, Case{development(), 5, 2}}) {
        // A fresh world for each row, since the date and the build kind are fixed when it is made.
        // The stored setting is static and lives on between rows, so the fetch has to overwrite
        // it.
        make_world(c.setup);
        fetch_setting(c.priority);
        EXPECT_EQ(read_date::MyAdSettingValue.get(), c.stored) << c.priority;
    }
}

TEST_F(AdsTest, BannersFollowTheNetworkAndTheSdkBannerSwitch) {
    make_world();
    int promotions = 0;
    AdManager::On_Show_Custom_Banner.subscribe([&] { ++promotions; });
    ads().ShowBannerMainMenu(BottomFull);
    EXPECT_EQ(promotions, 0) << "the SDK banner is off by default";
    // While this was true the call above raised nothing. Clearing it opens the path on which the
    // promotion fills in for a banner that is not loaded.
    ads().IsAdmobAvailable = false;
    ads().ShowBannerMainMenu(BottomFull);
    EXPECT_EQ(promotions, 1) << "no SDK banner yet: the promotion stands in and the banner loads";
    start_ads();
    // Starting the SDK does not load a banner, so this call still gets the promotion. It also asks
    // for the load, which the frames stepped next let finish.
    ads().ShowBannerMainMenu(BottomFull);
    EXPECT_EQ(promotions, 2);
    step(4);
    ASSERT_TRUE(vidora().BannerBool);
    // The loaded banner now shows and no promotion is raised. It sits at the bottom centre
    // although this call passes TopLeft.
    ads().ShowBannerInGame(TopLeft);
    EXPECT_TRUE(AdManager::IsBannerOnScreen.get());
    EXPECT_TRUE(sdk().banner_visible());
    EXPECT_EQ(sdk().banner_position(), BannerPosition::BottomCenter);
    // A simple banner is the promotion's, so the SDK banner is taken down first and the two are
    // not on screen together.
    ads().ShowBanner(SimpleBanner);
    EXPECT_FALSE(AdManager::IsBannerOnScreen.get());
    EXPECT_FALSE(sdk().banner_visible());
    EXPECT_EQ(promotions, 3);
}

TEST_F(AdsTest, NoBannerIsAskedForOffline) {
    AdWorldSetup setup;
    setup.online = false;
    make_world(setup);
    // Set so that the missing network is the one reason for silence: online, with this flag
    // cleared, the menu banner raises a promotion.
    ads().IsAdmobAvailable = false;
    int promotions = 0;
    AdManager::On_Show_Custom_Banner.subscribe([&] { ++promotions; });
    ads().ShowBanner(SimpleBanner);
    ads().ShowBannerMainMenu(Default);
    ads().ShowBannerInGame(Default);
    EXPECT_EQ(promotions, 0);
}

// Online, the settings 2 and 5 keep the marker, while 1 and 0 hide it. Offline it is hidden even
// at 2.
TEST_F(AdsTest, TheAdMarkerStaysOnlyWhileFullScreenAdsCanAppear) {
    struct Case {
        bool online;
        int setting;
        bool kept;
    };
    for (const Case& c : {Case{true, 2, true}, Case{true, 5, true}, Case{true, 1, false},
                          Case{true, 0, false}, Case{false, 2, false}}) {
        AdWorldSetup setup;
        setup.online = c.online;
        make_world(setup);
        // Written directly, without a fetch, so the weekend and development rules cannot change
        // the row's value. It has to be in place before the marker's first frame, in which the
        // marker decides.
        read_date::MyAdSettingValue = c.setting;
        SceneObject& marker = world().scenes().active_scene()->create_object("ad_marker");
        marker.add_component<AdLabel>();
        step();
        EXPECT_EQ(marker.active_self(), c.kept) << c.online << " " << c.setting;
    }
}

}  // namespace
}  // namespace holdout::test
