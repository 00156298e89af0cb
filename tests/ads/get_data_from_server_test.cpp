// The promotion catalogue: what it takes from the game list, the atlas and the pictures, and
// how every hostile answer ends in the built-in catalogue with one log line.

#include "ads/get_data_from_server.h"

#include <gtest/gtest.h>

#include <set>

#include "ads/server_calling.h"
#include "promotion_fixture.h"

namespace holdout::test {
namespace {

using ListRead = Get_Data_From_Server::ListRead;

// Feeds lists, atlases and pictures to Get_Data_From_Server and checks the numbered links, names
// and images it ends up with. Some tests hand text straight to read_catalogue; others place
// answers on web, step frames, then look at the public arrays, pictures and logs. The downloads
// form a chain: a good list starts the atlas and a picture, so a test of a later part has to serve
// a whole list first. inst_counter is static, so the counts expected here rely on it starting at
// zero in each test.
struct ListCase {
    const char* name;
    int tokens;
    ListRead read;
    bool games;            // all sixteen games taken
    bool promotion_games;  // the five trailing ids taken
};

class CatalogueListTest : public PromotionTest, public ::testing::WithParamInterface<ListCase> {};

TEST_P(CatalogueListTest, PromotionIdsAreTakenOnlyFromAWholeList) {
    const ListCase& c = GetParam();
    Get_Data_From_Server& catalogue = make_catalogue();
    EXPECT_EQ(catalogue.read_catalogue(game_list(c.tokens)), c.read);
    // Game 16 uses the last id and name pair, pieces 30 and 31 counted from 0, so its link is the
    // first to go missing when the list is a piece short.
    EXPECT_EQ(!catalogue.native_links[16].empty(), c.games);
    for (int k = 1; k <= 5; ++k) {
        EXPECT_EQ(!catalogue.inst_links[k].empty(), c.promotion_games) << k;
        EXPECT_EQ(!catalogue.top_new_games_links[k].empty(), c.promotion_games) << k;
    }
    if (c.promotion_games) {
        // inst_links[k] is piece n - k: the last piece is link 1.
        EXPECT_EQ(catalogue.inst_links[1], kPrefix + "com.maker.promo" + std::to_string(c.tokens - 32));
        // With 37 pieces, links 1 to 5 run from promo5 down to promo1. With 40 they run from
        // promo8 down to promo4, because the count starts at the end of the list and not just
        // after the games.
        EXPECT_EQ(catalogue.inst_links[5], kPrefix + "com.maker.promo" + std::to_string(c.tokens - 36));
    }
    // Both arrays count from 1, so slot 0 has to stay empty even after a whole list.
    EXPECT_TRUE(catalogue.native_links[0].empty());
    EXPECT_TRUE(catalogue.inst_links[0].empty());
}

// The rows sit on both sides of each limit: sixteen pairs need 32 pieces, and five more ids make
// 37. At 36 there are four trailing ids, and none of them is taken.
INSTANTIATE_TEST_SUITE_P(Tokens, CatalogueListTest,
                         ::testing::Values(ListCase{"Empty", 0, ListRead::Broken, false, false},
                                           ListCase{"ThirtyOne", 31, ListRead::Broken, false, false},
                                           ListCase{"ThirtyTwo", 32, ListRead::GamesOnly, true, false},
                                           ListCase{"ThirtySix", 36, ListRead::GamesOnly, true, false},
                                           ListCase{"ThirtySeven", 37, ListRead::Whole, true, true},
                                           ListCase{"Forty", 40, ListRead::Whole, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PromotionTest, ListPiecesAreCleanedAtTheirEndsButNamesKeptAsReceived) {
    Get_Data_From_Server& catalogue = make_catalogue();
    std::string text = game_list(37);
    text.replace(0, std::string("com.maker.game1").size(), " \n com.maker.game1.\n");
    // The expected name has two line feeds, the one put in here and the one that game_list already
    // writes before the name. A name is stored untouched, and cleaning it is left to
    // drawable_name.
    text.replace(text.find("Game 2"), 6, "\nGame 2");
    text.replace(text.find("com.maker.game3"), 15, "com.maker.game3X");
    ASSERT_EQ(catalogue.read_catalogue(text), ListRead::Whole);
    EXPECT_EQ(catalogue.native_links[1], kPrefix + "com.maker.game1");
    EXPECT_EQ(catalogue.native_names[2], "\n\nGame 2");
    // Only lower-case letters and digits stay at the ends.
    EXPECT_EQ(catalogue.native_links[3], kPrefix + "com.maker.game3");
}

TEST_F(PromotionTest, APieceWithoutAPackageIdStopsTheList) {
    Get_Data_From_Server& catalogue = make_catalogue();
    std::string text = game_list(37);
    // Neither character may stay at the end of an id, so cleaning leaves nothing and reading stops
    // there. Games 1 to 3 were stored before that and are kept, so Broken does not mean that the
    // arrays are empty.
    text.replace(text.find("com.maker.game4"), 15, "--");
    EXPECT_EQ(catalogue.read_catalogue(text), ListRead::Broken);
    EXPECT_FALSE(catalogue.native_links[3].empty());
    EXPECT_TRUE(catalogue.native_links[4].empty());
}

struct IdCase {
    const char* id;
    bool valid;
};

TEST(PromotionPackageIds, OnlyDottedIdentifiersBecomeStoreLinks) {
    // An id needs at least two parts joined by single dots, each starting with a letter. A slash,
    // question mark or percent sign would change the address the id is pasted into, so those rows
    // are refused as a whole and not trimmed.
    const IdCase cases[] = {
        {"com.maker.game", true},
        {"com.Maker_2.Game", true},
        {"a.b", true},
        {"com.maker/evil", false},
        {"com.maker.game?x=1", false},
        {"com.maker%2fgame", false},
        {"com", false},
        {"com..maker", false},
        {"1com.maker", false},
        {"com._maker", false},
        {"com.maker.", false},
        {"com.ma ker", false},
        {"", false},
    };
    for (const IdCase& c : cases) {
        EXPECT_EQ(is_valid_package_id(c.id), c.valid) << c.id;
        // The link is empty exactly when the id is refused, so a caller can test the link alone.
        EXPECT_EQ(promotion_store_link(kPrefix, c.id).empty(), !c.valid) << c.id;
    }
    // Two characters for "a." plus kMaxPackageIdLength - 2 letters come to exactly the limit,
    // which is still valid; one more is not.
    std::string longest = "a." + std::string(kMaxPackageIdLength - 2, 'b');
    EXPECT_TRUE(is_valid_package_id(longest));
    EXPECT_FALSE(is_valid_package_id(longest + "c"));
}

TEST_F(PromotionTest, ARefusedPackageIdDropsItsGameWithOneLogLine) {
    Get_Data_From_Server& catalogue = make_catalogue();
    std::string text = game_list(37);
    // Unlike a piece that cleans to nothing, an id that is present but malformed costs just its
    // own game: reading goes on and the list still counts as Whole.
    text.replace(text.find("com.maker.game5"), 15, "com.maker/game5");
    text.replace(text.find("com.maker.promo3"), 16, "com.maker.promo3?ref=1");
    // Clears what making the catalogue may have logged, so the counts below belong to this one
    // read.
    logs.clear();
    EXPECT_EQ(catalogue.read_catalogue(text), ListRead::Whole);
    EXPECT_TRUE(catalogue.native_links[5].empty());
    EXPECT_TRUE(catalogue.native_names[5].empty());
    EXPECT_FALSE(catalogue.native_links[6].empty());
    // With 37 pieces link k holds promo number 6 - k, so promo3 is also link 3, the middle one of
    // the five.
    EXPECT_TRUE(catalogue.inst_links[3].empty());
    EXPECT_EQ(logs.count("refused the package id \"com.maker/game5\""), 1);
    EXPECT_EQ(logs.count("refused the package id \"com.maker.promo3?ref=1\""), 1);
}

TEST(PromotionNames, NamesAreDrawnWithBadBytesReplacedAndControlsDropped) {
    // The bytes EF BF BD are the UTF-8 form of the replacement character U+FFFD. One is drawn for
    // each bad byte, not for each bad sequence: the two-byte overlong form gives two and the
    // surrogate three. The C1 control is well-formed UTF-8, so it is dropped like a tab instead of
    // being replaced.
    const std::pair<std::string, std::string> cases[] = {
        {"Iron Harbor", "Iron Harbor"},
        {"\nGame\t2\r", "Game2"},
        {"Caf\xC3\xA9", "Caf\xC3\xA9"},
        {"bad\xFF", "bad\xEF\xBF\xBD"},
        {"\xC0\xAF", "\xEF\xBF\xBD\xEF\xBF\xBD"},                  // an overlong slash
        {"\xED\xA0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},  // a lone surrogate
        {"cut\xE2\x82", "cut\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"\xC2\x85next", "next"},  // a C1 control
        {"\xD8\xB3\xD9\x84\xD8\xA7\xD9\x85", "\xD8\xB3\xD9\x84\xD8\xA7\xD9\x85"},
    };
    for (const auto& [raw, drawn] : cases) EXPECT_EQ(drawable_name(raw), drawn) << raw;
}

TEST_F(PromotionTest, AWholeDownloadFillsIconsAndHandsOnePictureOver) {
    web->serve_body(list_url(), game_list(37));
    web->serve_body(atlas_url(), encoded_picture(512, 512, false, true));
    serve_pictures(encoded_picture(640, 360, true));
    Get_Data_From_Server& catalogue = make_catalogue();
    // Five frames are too few for sixteen icons at one a frame. The sixteen further frames below
    // give the last icon time to appear.
    step(5);
    EXPECT_TRUE(catalogue.native_images[16].empty()) << "the icons come one a frame";
    step(16);
    EXPECT_TRUE(catalogue.LinksGot);
    EXPECT_TRUE(catalogue.NativeIconGot);
    EXPECT_EQ(Get_Data_From_Server::inst_counter, 1);
    ASSERT_FALSE(catalogue.Selected_Inst_images[1].empty());
    int r = catalogue.PreRandVal;
    // Pictures count upwards while links count from the end of the list, so picture r belongs to
    // link 6 - r. For r = 2 that is link 4, which holds promo2 in a list of 37 pieces.
    EXPECT_EQ(catalogue.Selected_inst_links[1], catalogue.inst_links[6 - r]);
    EXPECT_TRUE(logs.contains(" -------------  1        " + std::to_string(r)));
    // Icon 1 is the top-left cell and icon 16 the bottom-right.
    for (int k : {1, 4, 13, 16}) {
        const PictureBook::Entry* icon = pictures->find(catalogue.native_images[k]);
        ASSERT_NE(icon, nullptr) << k;
        EXPECT_EQ(icon->picture->width, 128);
        // The expected red value is ten times the icon number, and the tolerance of 4 is less than
        // half that step. Icon 4 must read 36 to 44, so a neighbouring cell cannot pass for it.
        EXPECT_NEAR(icon->picture->rgba[0], k * 10, 4) << k;
    }
}

TEST_F(PromotionTest, TheCounterNeverRunsPastItsArray) {
    Get_Data_From_Server& catalogue = make_catalogue();
    catalogue.read_catalogue(game_list(37));
    Picture picture;
    picture.width = picture.height = 32;
    // Four bytes a pixel: 32 * 32 * 4 makes 4096 bytes, which has to agree with the width and
    // height set above.
    picture.rgba.assign(32 * 32 * 4, 255);
    // The index runs through pictures 1 to 5 and fills the five places. The sixth offer below must
    // return false and leave the counter at 5, or a later write would go past the end.
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(catalogue.take_promotion_picture(i % 5 + 1, picture));
    EXPECT_FALSE(catalogue.take_promotion_picture(2, picture));
    EXPECT_EQ(Get_Data_From_Server::inst_counter, 5);
    EXPECT_FALSE(catalogue.Selected_Inst_images[2].empty());
    EXPECT_EQ(catalogue.Inst_images[5], "promotion/picture/5");
}

TEST_F(PromotionTest, SuccessivePictureNumbersDiffer) {
    Get_Data_From_Server& catalogue = make_catalogue();
    int previous = catalogue.draw_picture_number();
    // An independent draw from five numbers would repeat about one time in five, so 200 draws
    // without a repeat cannot be put down to luck.
    for (int i = 0; i < 200; ++i) {
        int r = catalogue.draw_picture_number();
        ASSERT_GE(r, 1);
        ASSERT_LE(r, 5);
        ASSERT_NE(r, previous);
        previous = r;
    }
}

// One row of answers for the list, the atlas and the picture. A part left empty is not served at
// all, which is how NoNetwork gets no answer to anything.
struct HostileCase {
    const char* name;
    std::string list;
    std::string atlas;
    std::string picture;
    const char* logged;  // the one line that says what was refused
};

class HostileDownloadTest : public PromotionTest, public ::testing::WithParamInterface<HostileCase> {};

TEST_P(HostileDownloadTest, EachRefusalIsLoggedOnceAndTheRestStaysBuiltIn) {
    const HostileCase& c = GetParam();
    if (!c.list.empty()) web->serve_body(list_url(), c.list);
    if (!c.atlas.empty()) web->serve_body(atlas_url(), c.atlas);
    if (!c.picture.empty()) serve_pictures(c.picture);
    Get_Data_From_Server& catalogue = make_catalogue();
    step(10);
    EXPECT_EQ(logs.count(c.logged), 1) << c.logged;
    // A refusal has to finish its request as well; one left open or started again would still be
    // counted here.
    EXPECT_EQ(web->in_flight(), 0u);
    // This holds for the picture rows too, because they serve no atlas and so have nothing to cut
    // icons from.
    for (int k = 1; k <= 16; ++k) EXPECT_TRUE(catalogue.native_images[k].empty()) << k;
    if (!c.picture.empty()) {
        EXPECT_EQ(Get_Data_From_Server::inst_counter, 0);
        EXPECT_TRUE(catalogue.Selected_Inst_images[1].empty());
    }
}

// Builds a PNG of 45 bytes that states any size but carries no pixel data. A 5000x5000 picture
// would need 100 million bytes at four a pixel, so the tests can claim a huge picture without
// making one.
std::string png_header(uint32_t width, uint32_t height) {
    auto be32 = [](uint32_t v) {
        return std::string{static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8),
                           static_cast<char>(v)};
    };
    // The 13 is the length of the IHDR data: four bytes each for width and height and five for the
    // format. Strings that contain zero bytes are given an explicit length, since a plain literal
    // would end at the first zero.
    return "\x89PNG\r\n\x1a\n" + be32(13) + "IHDR" + be32(width) + be32(height) +
           std::string("\x08\x06\0\0\0", 5) + be32(0) + std::string("\0\0\0\0IEND\xae\x42\x60\x82", 12);
}

// The rows follow the order of the downloads: the list, then the atlas, then the picture. Rows for
// the later two serve a whole list of 37 pieces, since without it neither download would begin.
INSTANTIATE_TEST_SUITE_P(
    Answers, HostileDownloadTest,
    ::testing::Values(
        HostileCase{"NoNetwork", "", "", "", "the game list did not arrive"},
        HostileCase{"ThirtyOnePieces", game_list(31), "", "", "too few for 16 games"},
        HostileCase{"ThirtySixPieces", game_list(36), "", "", "the five promotion games need 37"},
        HostileCase{"HtmlAsAtlas", game_list(37), "<html><body>Not found</body></html>", "",
                    "refused the icon atlas"},
        HostileCase{"SmallAtlas", game_list(37), encoded_picture(256, 256), "",
                    "smaller than 512x512: no icons"},
        HostileCase{"HugeAtlas", game_list(37), png_header(5000, 5000), "", "refused the icon atlas"},
        HostileCase{"TruncatedJpeg", game_list(37), "", encoded_picture(64, 64, true).substr(0, 200),
                    "Promotion: refused picture"},
        HostileCase{"HugePicture", game_list(37), "", png_header(5000, 5000), "Promotion: refused picture"},
        HostileCase{"HtmlAsPicture", game_list(37), "", "<!doctype html><p>hi</p>",
                    "Promotion: refused picture"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PromotionTest, AServerThatNeverAnswersIsGivenUpByTheDeadline) {
    web->serve_body(list_url(), game_list(37), 1'000'000);
    Get_Data_From_Server& catalogue = make_catalogue();
    // Stops ten frames short of the deadline, where the request must still be open. The twelve
    // frames that follow end two frames past it, so giving up too early fails as well as giving up
    // too late.
    step(frames_in(kPromotionDownloadSeconds) - 10);
    EXPECT_EQ(web->in_flight(), 1u);
    step(12);
    EXPECT_EQ(web->in_flight(), 0u);
    EXPECT_FALSE(catalogue.LinksGot);
    EXPECT_EQ(logs.count("the game list did not arrive: no answer within 20 s"), 1);
}

TEST_F(PromotionTest, ServerCallingRestartsOnlyWhatHasNotArrived) {
    Get_Data_From_Server& catalogue = make_catalogue();
    // Nothing is served yet, so the first attempt at the list fails. The list is put on web only
    // afterwards, and the new ServerCalling has to be what fetches it.
    step(3);
    ASSERT_FALSE(catalogue.LinksGot);
    web->serve_body(list_url(), game_list(37));
    SceneObject& caller = active_scene().create_object("server_calling");
    caller.add_component<ServerCalling>();
    caller.bring_to_life();
    step(3);
    EXPECT_TRUE(catalogue.LinksGot);
    // The list's own success starts the atlas and a picture on the catalogue.
    EXPECT_EQ(std::count(web->asked().begin(), web->asked().end(), atlas_url()), 1);
}

struct AccountCase {
    const char* name;
    int ordinal;
    const char* site;  // the scene's MyWebLink
    const char* folder_code;
    const char* web_link;
};

class AccountTest : public PromotionTest, public ::testing::WithParamInterface<AccountCase> {};

TEST_P(AccountTest, TheSelectedRowNamesTheAccountAndItsFolder) {
    const AccountCase& c = GetParam();
    empty_scene();
    SceneObject& ads = active_scene().create_object("ads");
    // The object stays inactive while its fields are set, because switching it on is what resolves
    // the account. The name and link are checked right after that, before any frame is stepped.
    ads.set_active(false);
    auto& catalogue = ads.add_component<Get_Data_From_Server>();
    catalogue.MyWebLink = c.site;
    catalogue.account_name_is = "scene";
    catalogue.own_package_id = kOwnPackage;
    catalogue.account_is = static_cast<account>(c.ordinal);
    ads.set_active(true);
    EXPECT_EQ(catalogue.account_name_is, c.folder_code);
    EXPECT_EQ(catalogue.MyWebLink, c.web_link);
    step(2);
    if (!std::string(c.web_link).empty()) {
        ASSERT_FALSE(web->asked().empty());
        // The address is site, folder, package id and file name in a row. The folder brings its
        // own closing slash; the slash after the package id is part of the last piece.
        EXPECT_EQ(web->asked()[0], std::string(c.web_link) + kOwnPackage + "/compaign.html");
    }
}

// Ordinals 0 and 44 have rows in the table, while -1 and 45 fall outside it and leave the scene's
// own name and link as they were. An account without a folder, or a scene without a site, ends
// with an empty link.
INSTANTIATE_TEST_SUITE_P(
    Rows, AccountTest,
    ::testing::Values(
        AccountCase{"First", 0, "http://127.0.0.1:8000/", "AMB_Amber", "http://127.0.0.1:8000/amber/"},
        AccountCase{"LastWithAFolder", 39, "https://promo.example.com/", "NOR_North",
                    "https://promo.example.com/north/"},
        AccountCase{"WithoutAFolder", 44, "https://promo.example.com/", "SLA_Slate", ""},
        AccountCase{"WithoutASite", 3, "", "DUN_Dune", ""},
        AccountCase{"BelowTheTable", -1, "https://promo.example.com/", "scene", "https://promo.example.com/"},
        AccountCase{"PastTheTable", 45, "https://promo.example.com/", "scene", "https://promo.example.com/"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PromotionAccounts, FolderCodesAreDistinctAndFoldersEndInASlash) {
    std::set<std::string_view> codes;
    for (int a = 0; a < kAccountCount; ++a) {
        auto row = account_row(static_cast<account>(a));
        ASSERT_TRUE(row) << a;
        EXPECT_FALSE(row->folder_code.empty()) << a;
        // insert reports false in second when the code is already in the set, so a repeated code
        // fails at its second row.
        EXPECT_TRUE(codes.insert(row->folder_code).second) << row->folder_code << " twice";
        // The folder is joined to the package id with nothing between them, so one without a
        // closing slash would run into the id.
        EXPECT_TRUE(row->site_folder.empty() || row->site_folder.ends_with('/')) << row->site_folder;
        EXPECT_EQ(row->site_folder.find("://"), std::string_view::npos) << "a folder, not an address";
    }
}

TEST_F(PromotionTest, TopNewGamesLinkIsNoneBeforeTheListArrives) {
    Get_Data_From_Server& catalogue = make_catalogue();
    EXPECT_EQ(catalogue.get_me_random_inst_link(), "");
    catalogue.read_catalogue(game_list(37));
    // The link is a random one of the five, so just the part they share can be checked.
    EXPECT_TRUE(catalogue.get_me_random_inst_link().starts_with(kPrefix + "com.maker.promo"));
}

}  // namespace
}  // namespace holdout::test
