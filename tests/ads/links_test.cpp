// The store pages that the menus open: the target store's, or the iOS store's on iOS.

#include "ads/links.h"

#include <gtest/gtest.h>

#include "platform/engine/engine_fixture.h"

namespace holdout::test {
namespace {

// Checks which configured addresses a links component publishes through its static members. Each
// row builds the component on an inactive object, fills in the addresses for the stores, switches
// the object on and steps one frame before reading the results. The privacy and developer pages
// are expected to be the same whatever the store.
struct StoreCase {
    const char* name;
    game_for store;
    bool ios;
    const char* rate_us;
    const char* more_games;
    const char* more_games1;
};

class LinksTest : public EngineTest, public ::testing::WithParamInterface<StoreCase> {};

TEST_P(LinksTest, TheTargetStoreGivesThePages) {
    const StoreCase& c = GetParam();
    empty_scene();
    SceneObject& o = active_scene().create_object("links");
    // Keeps the component from starting until the store, the platform flag and the addresses are
    // in place.
    o.set_active(false);
    links& pages = o.add_component<links>();
    pages.plate_form = c.store;
    pages.runs_on_ios = c.ios;
    pages.android_app_link = "https://store.example.com/apps/details?id=com.holdout.game";
    pages.android_more_games = "https://store.example.com/apps/developer?id=Holdout";
    pages.amazon_app_link = "https://store.example.com/amazon/apps/details?id=com.holdout.game";
    pages.amazon_more_games = "https://store.example.com/amazon/apps/developer?id=Holdout&showAll=1";
    pages.ios_app_link_prefix = "https://store.example.com/ios/app/id";
    // An iOS page is the prefix followed directly by a number, so 11 gives an address ending in
    // "id11".
    pages.ios_rate_app = "11";
    pages.ios_more_app = "22";
    pages.privacy_page = "https://holdout.example.com/privacy";
    pages.developer_page = "https://holdout.example.com/";
    o.set_active(true);
    world().step(kFrame);
    // These links are static and shared by the rows, so the empty link expected for Amazon also
    // needs the value from the Android row to be gone.
    EXPECT_EQ(links::rate_us_link.get(), c.rate_us);
    EXPECT_EQ(links::more_games_link.get(), c.more_games);
    EXPECT_EQ(links::more_games_link1.get(), c.more_games1);
    EXPECT_EQ(links::privacy_link.get(), "https://holdout.example.com/privacy");
    EXPECT_EQ(links::fb_link.get(), "https://holdout.example.com/");
}

// The Ios row keeps the Android target on purpose: runs_on_ios must win over plate_form.
INSTANTIATE_TEST_SUITE_P(
    Stores, LinksTest,
    ::testing::Values(StoreCase{"Android", game_for::android, false,
                                "https://store.example.com/apps/details?id=com.holdout.game",
                                "https://store.example.com/apps/developer?id=Holdout",
                                "https://store.example.com/apps/developer?id=Holdout"},
                      // Only the Android target fills the second more-games link.
                      StoreCase{"Amazon", game_for::amazon, false,
                                "https://store.example.com/amazon/apps/details?id=com.holdout.game",
                                "https://store.example.com/amazon/apps/developer?id=Holdout&showAll=1", ""},
                      StoreCase{"Ios", game_for::android, true, "https://store.example.com/ios/app/id11",
                                "https://store.example.com/ios/app/id22",
                                "https://store.example.com/ios/app/id22"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace holdout::test
