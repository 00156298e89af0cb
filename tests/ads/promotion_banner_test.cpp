// The promotion banner, the icon tile and the small store buttons.

#include <gtest/gtest.h>

#include <set>

#include "ads/ad_manager.h"
#include "ads/banner_handler_script.h"
#include "ads/can_enable.h"
#include "ads/custom_banner_timer.h"
#include "ads/links.h"
#include "ads/native_icon_ad.h"
#include "ads/open_adv_games.h"
#include "ads/read_date.h"
#include "ads/top_new_games.h"
#include "platform/services/image_decoder.h"
#include "promotion_fixture.h"

namespace holdout::test {
namespace {

// Builds the banner, the icon tile, the store buttons and the panel policy in small scenes and
// checks what they show and open. The helpers wire each object while it is inactive, then activate
// it and step a frame, so the component starts with its list, atlas and child objects in place.
// Games come from a built-in list, with downloaded ones laid over it when a catalogue exists.
// AdManager holds static state that outlives a scene, which is why the fixtures reset it after
// each test.
const std::string kOwnLink = kPrefix + kOwnPackage;
const std::string kAtlas = "built_in/icons";

// A built-in list of sixteen games, each `own` one this game's own page.
std::string built_in_list(bool all_own = false) {
    std::string text;
    for (int k = 1; k <= 16; ++k) {
        // Game 1 is this game's own page in either kind of list, so a normal list still has one
        // entry that the banner must skip and fifteen it may show.
        std::string id = all_own || k == 1 ? kOwnPackage : "com.maker.tile" + std::to_string(k);
        // The comma before the line break separates this name from the next id, which therefore
        // starts with a line feed. The last line has no comma, so the list ends at exactly 32
        // pieces.
        text += id + ",Tile " + std::to_string(k) + (k < 16 ? ",\n" : "\n");
    }
    return text;
}

class PromotionBannerTest : public PromotionTest {
  protected:
    PromotionBannerTest() {
        std::string why;
        pictures->put(kAtlas, *decode_image(encoded_picture(512, 512, false, true), &why));
    }
    // The event is static, so handlers added by one test's banner would still be called when the
    // next test raises it.
    void TearDown() override { AdManager::On_Show_Custom_Banner.clear(); }

    custom_banner_timer& make_banner(std::string list = built_in_list()) {
        // Makes a scene only if there is none, so a banner can join a catalogue made earlier in
        // the same test.
        if (!world().scenes().active_scene()) empty_scene();
        Scene& scene = active_scene();
        SceneObject& holder = scene.create_object("custom_banner");
        holder.set_active(false);
        auto& banner = holder.add_component<custom_banner_timer>();
        banner.MyTextFile = std::move(list);
        banner.MyIcons = kAtlas;
        banner.store_page_prefix = kPrefix;
        banner.own_store_link = kOwnLink;
        SceneObject& strip = scene.create_object("strip", &holder);
        // The strip starts hidden, so finding it active later shows that the banner switched it on
        // itself.
        strip.set_active(false);
        banner.banner_obj = strip;
        banner.icon = scene.create_object("icon", &strip).add_component<Image>();
        banner.game_name = scene.create_object("name", &strip).add_component<Text>();
        holder.set_active(true);
        step();
        return banner;
    }
    native_icon_ad& make_tile() {
        if (!world().scenes().active_scene()) empty_scene();
        SceneObject& tile = active_scene().create_object("tile");
        tile.set_active(false);
        auto& ad = tile.add_component<native_icon_ad>();
        ad.MyTextFile = built_in_list();
        ad.MyIcons = kAtlas;
        ad.store_page_prefix = kPrefix;
        ad.icon = tile.add_component<Image>();
        ad.game_name = active_scene().create_object("name", &tile).add_component<Text>();
        tile.set_active(true);
        step();
        return ad;
    }
};

// A panel's banner policy: a hiding panel turns the promotion banner off for the scene and stops
// checking; a showing one gives way to the SDK banner at each check, unless told to stop.
class BannerPolicyTest : public PromotionBannerTest {
  protected:
    void TearDown() override {
        // The flag is static too; left true, it would make a later test's banner give way from the
        // start.
        AdManager::IsBannerOnScreen = false;
        PromotionBannerTest::TearDown();
    }
    // Returns the panel still inactive. The caller activates it, and until then its policy has no
    // effect on the banner.
    BannerHandlerScript& make_panel(custom_banner_timer& banner, BANNEROPTION option, BANNERTYPE kind) {
        SceneObject& panel = active_scene().create_object("panel");
        panel.set_active(false);
        auto& policy = panel.add_component<BannerHandlerScript>();
        policy.MyBannerOption = option;
        policy.MyBannerTypeToShow = kind;
        policy.banner_script = Ref<custom_banner_timer>(&banner);
        return policy;
    }
    static bool strip_shown(const custom_banner_timer& banner) {
        return banner.banner_obj.exists() && banner.banner_obj->active_self();
    }
};

TEST_F(BannerPolicyTest, AHidingPanelTurnsThePromotionBannerOffAndStopsChecking) {
    for (BANNEROPTION option : {BANNEROPTION::HideBanner, BANNEROPTION::NoBanner}) {
        custom_banner_timer& banner = make_banner();
        // Makes sure the strip is visible first, so that the check below sees it being hidden and
        // not merely never shown.
        banner.banner_obj->set_active(true);
        BannerHandlerScript& policy = make_panel(banner, option, PauseBanner);
        policy.object().set_active(true);
        step();
        EXPECT_FALSE(banner.CanShowCustomBanner);
        EXPECT_FALSE(strip_shown(banner));
        EXPECT_FALSE(policy.CanDoCHeck);
    }
}

TEST_F(BannerPolicyTest, TheCheckGivesWayToTheSdkBannerUnlessStopped) {
    struct Case {
        bool stopped;
        bool strip_after;
    };
    for (const Case c : {Case{false, false}, Case{true, true}}) {
        custom_banner_timer& banner = make_banner();
        BannerHandlerScript& policy = make_panel(banner, BANNEROPTION::ShowBanner, LevelEndBanner);
        policy.object().set_active(true);
        step();
        ASSERT_TRUE(policy.CanDoCHeck);
        if (c.stopped) policy.object().send_message("StopBannerCheck", {}, true);
        // The strip is switched on by hand after the policy has started, so its state at the end
        // depends on the periodic check alone.
        banner.banner_obj->set_active(true);
        AdManager::IsBannerOnScreen = true;
        // One frame more than the interval, so that at least one check falls inside the wait. It
        // hides the strip in the first case, and in the second the stop message has prevented it.
        step(BannerHandlerScript::kCheckEveryFrames + 1);
        EXPECT_EQ(strip_shown(banner), c.strip_after) << (c.stopped ? "stopped" : "checking");
    }
}

TEST_F(PromotionBannerTest, TheBannerRotatesThroughOtherGamesEverySixSeconds) {
    custom_banner_timer& banner = make_banner();
    ASSERT_TRUE(banner.banner_obj->active_self());
    EXPECT_TRUE(banner.Called);
    EXPECT_EQ(banner.games_links[2], kPrefix + "com.maker.tile2");
    EXPECT_EQ(banner.game_images[1], kAtlas + "/1");
    std::set<int> shown;
    for (int i = 0; i < 60; ++i) {
        ASSERT_NE(banner.games_links[banner.rand], kOwnLink);
        EXPECT_EQ(banner.game_name->text, "Tile " + std::to_string(banner.rand));
        shown.insert(banner.rand);
        step(frames_in(kBannerRotationSeconds));
    }
    // Fifteen games can be drawn over sixty rotations, so seeing four or fewer would mean that the
    // rotation is stuck or barely moves.
    EXPECT_GT(shown.size(), 4u);
    banner.open_link();
    EXPECT_TRUE(logs.contains("Opening URL: " + kPrefix + "com.maker.tile" + std::to_string(banner.rand)));
}

TEST_F(PromotionBannerTest, ABannerOfOnlyItsOwnPageShowsNothing) {
    // With each link equal to own_store_link there is no game left to draw. The banner must settle
    // on showing nothing, with Called still false.
    custom_banner_timer& banner = make_banner(built_in_list(true));
    EXPECT_FALSE(banner.banner_obj->active_self());
    EXPECT_FALSE(banner.Called);
}

TEST_F(PromotionBannerTest, WithoutNetworkTheBannerHidesAndRefusesToShow) {
    // The service is replaced before the banner is made, so the banner already finds itself
    // offline when it starts.
    world().set_service(std::make_shared<Reachability>(Reachability::Mode::Offline));
    custom_banner_timer& banner = make_banner();
    EXPECT_FALSE(banner.banner_obj->active_self());
    // Asking for the banner outright must not bring the strip back either.
    AdManager::On_Show_Custom_Banner.raise();
    EXPECT_FALSE(banner.banner_obj->active_self());
}

TEST_F(PromotionBannerTest, DownloadedGamesOverlayTheBuiltInOnes) {
    Get_Data_From_Server& catalogue = make_catalogue();
    catalogue.read_catalogue(game_list(37));
    // Only game 3 gets an icon, although the list has delivered links for the others as well. Link
    // and image are replaced together, so a downloaded link is not shown beside a built-in
    // picture.
    catalogue.native_images[3] = "promotion/icon/3";
    custom_banner_timer& banner = make_banner();
    EXPECT_EQ(banner.games_links[3], kPrefix + "com.maker.game3");
    EXPECT_EQ(banner.game_images[3], "promotion/icon/3");
    // Without a downloaded icon the built-in game stays.
    EXPECT_EQ(banner.games_links[4], kPrefix + "com.maker.tile4");
}

TEST_F(PromotionBannerTest, TheIconTileStopsAtAMissingIcon) {
    native_icon_ad& tile = make_tile();
    EXPECT_EQ(tile.icon->sprite, kAtlas + "/" + std::to_string(tile.rand));
    // Emptying the names takes away what the next rotation would show. The tile is given one
    // rotation to meet the gap, then four more in which its sprite must not change.
    for (auto& image : tile.game_images) image.clear();
    step(frames_in(kIconRotationSeconds) + 1);
    std::string shown = tile.icon->sprite;
    step(frames_in(4 * kIconRotationSeconds));
    EXPECT_EQ(tile.icon->sprite, shown);
}

TEST_F(PromotionBannerTest, TopNewGamesFallsBackToTheMakersPage) {
    // No catalogue is made in this test, so there is no promotion link to open and the button has
    // to use this page.
    links::more_games_link1 = "https://store.example.com/apps/developer?id=Maker";
    empty_scene();
    SceneObject& button = active_scene().create_object("top");
    auto& top = button.add_component<Top_new_games>();
    step();
    top.open_top_new_game();
    EXPECT_TRUE(logs.contains("Opening URL: https://store.example.com/apps/developer?id=Maker"));
}

TEST_F(PromotionBannerTest, StoreButtonsOpenOnlyPackageIds) {
    empty_scene();
    auto& games = active_scene().create_object("games").add_component<open_adv_games>();
    games.store_page_prefix = kPrefix;
    games.open_link("com.maker.tile2");
    games.open_link("com.maker.tile2&evil=1");
    // Both calls are counted together: the plain id opens its page, while the one with an extra
    // parameter is logged as refused and opens nothing.
    EXPECT_EQ(logs.count("Opening URL: "), 1);
    EXPECT_EQ(logs.count("refused the package id"), 1);
}

TEST_F(PromotionTest, AnAdvertisingElementHidesWhileTheAdSettingIsZero) {
    empty_scene();
    for (int setting : {0, 1, 2}) {
        read_date::MyAdSettingValue = setting;
        SceneObject& element = active_scene().create_object("element");
        // The setting is already in place when can_enable starts, because the element is activated
        // only after the component is added. Of the three values just 0 hides it; 1 and 2 both
        // leave it active.
        element.set_active(false);
        element.add_component<can_enable>();
        element.set_active(true);
        step();
        EXPECT_EQ(element.active_self(), setting != 0) << setting;
    }
}

}  // namespace
}  // namespace holdout::test
