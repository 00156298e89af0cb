// The promotion catalogue through the game's real web client against the local promotion site:
// the whole site arrives, and each hostile answer ends by the client's deadline, keeps the
// built-in material where it was refused, and is told once in the log.

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "ads/get_data_from_server.h"
#include "local_site.h"
#include "platform/engine/engine_fixture.h"
#include "platform/engine/log.h"
#include "platform/engine/picture_book.h"
#include "platform/services/background_image_decode.h"
#include "platform/services/curl_web_client.h"
#include "platform/services/reachability.h"

namespace holdout::test {
namespace {

using Clock = std::chrono::steady_clock;
using Kind = SiteAnswer::Kind;

// The folder names in kList and kAtlas contain this same id, so a change here must be made in
// those paths too, or the catalogue will ask for files the site doesn't have.
const std::string kOwnPackage = "com.holdout.game";
const std::string kPrefix = "https://store.example.com/apps/details?id=";
// Where the first account's files lie on the site.
const std::string kList = "/amber/com.holdout.game/compaign.html";
const std::string kAtlas = "/amber/com.holdout.game/ads.jpg";
// The star stands where the picture's number would be, because a test can't name the number
// beforehand: the catalogue reports its choice in PreRandVal only after the run.
const std::string kPictures = "/amber/inst/*";

// Short deadlines, so that the hostile answers end quickly; the caps are the game's own.
WebLimits short_limits() {
    // Only the two deadlines are changed, so every other limit keeps its default. The deadline
    // test computes its time bound from total_seconds, and a longer value here loosens that bound
    // as well.
    WebLimits limits;
    limits.connect_seconds = 0.5;
    limits.total_seconds = 1.0;
    return limits;
}

class PromotionSiteTest : public EngineTest {
  protected:
    // The client is registered twice, once under its own type and once as WebClient, so that code
    // asking for the interface finds the same object as code asking for the curl client.
    // Reachability is pinned to Online so that the outcome doesn't hang on the network state of
    // the machine. The members are built before this body runs, so the log is already being
    // captured when the services go in.
    PromotionSiteTest() {
        world().set_service(web);
        world().set_service<WebClient>(web);
        world().set_service(pictures);
        world().set_service(std::make_shared<Reachability>(Reachability::Mode::Online));
    }
    // The check stands in SetUp and not in the constructor because a fatal failure here makes
    // googletest skip the test body, which would otherwise run into its deadlines against a site
    // that isn't there.
    void SetUp() override { ASSERT_TRUE(site.running()) << "the local promotion site did not start"; }

    // The persistent ad object's catalogue for the first account of the local site.
    Get_Data_From_Server& make_catalogue() {
        empty_scene();
        SceneObject& ads = active_scene().create_object("ads");
        // The object is inactive while the component is added and its fields are filled, so that
        // it first wakes with the site's address, account and package id in place. Activating it
        // earlier would wake it with unset fields.
        ads.set_active(false);
        auto& catalogue = ads.add_component<Get_Data_From_Server>();
        catalogue.MyWebLink = site.url("/");
        catalogue.account_is = account::amber;
        catalogue.own_package_id = kOwnPackage;
        catalogue.store_page_prefix = kPrefix;
        ads.set_active(true);
        return catalogue;
    }

    // Frames run as the game runs them, until nothing has been in flight for as many frames as
    // the icons take to be handed over, one a frame.
    // Returns the wall time it took.
    Clock::duration run_downloads() {
        const auto began = Clock::now();
        int quiet_frames = 0;
        // One quiet frame proves little, since a finished download may lead to another request a
        // frame later. Activity therefore sets the count back to zero, and only an unbroken run of
        // kPromotedGames + 2 quiet frames ends the loop. The ten seconds keep a download that
        // never ends from hanging the test; the caller then sees the excess in the returned time.
        while (quiet_frames < kPromotedGames + 2 && Clock::now() - began < std::chrono::seconds(10)) {
            world().step(kFrame);
            // Both counts are needed: a picture that has left the web client may still be decoding
            // in the background.
            const bool quiet = web->in_flight() == 0 && BackgroundImageDecode::in_progress() == 0;
            quiet_frames = quiet ? quiet_frames + 1 : 0;
            // The curl client works against real time while the world advances by kFrame a step.
            // Without the pause the frames would race ahead of the transfers and keep a processor
            // busy.
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return Clock::now() - began;
    }

    LocalSite site;
    std::shared_ptr<CurlWebClient> web = std::make_shared<CurlWebClient>(short_limits());
    std::shared_ptr<PictureBook> pictures = std::make_shared<PictureBook>();
    LogCapture logs;
};

TEST_F(PromotionSiteTest, TheWholeSiteFillsTheCatalogue) {
    Get_Data_From_Server& catalogue = make_catalogue();
    run_downloads();
    EXPECT_TRUE(catalogue.LinksGot);
    EXPECT_TRUE(catalogue.NativeIconGot);
    EXPECT_EQ(catalogue.native_links[1], kPrefix + "com.holdout.site.game1");
    // The pieces of the list are parted by a comma and a line break. The split is at the comma, so
    // the break stays at the front of the name, while the links above are expected without one.
    EXPECT_EQ(catalogue.native_names[16], "\nSite Game 16") << "a name is kept as the site wrote it";
    EXPECT_EQ(catalogue.inst_links[1], kPrefix + "com.holdout.site.promo5");
    // The atlas's cells carry their number in red: icon 1 is the top-left one, 16 the bottom-right.
    for (int k : {1, 4, 13, 16}) {
        // The sampled pixel is the middle of a 128-pixel-wide icon, row 64 and column 64, at byte
        // (64 * 128 + 64) * 4 = 33024, its red channel. Red rises by 15 a cell, so icon 4 should
        // read 60. The tolerance of 6 absorbs JPEG loss yet is under half a step, so a
        // neighbouring cell can't pass. Taking all four corners also exposes an atlas cut with
        // rows and columns swapped, which would exchange icons 4 and 13.
        const PictureBook::Entry* icon = pictures->find(catalogue.native_images[k]);
        ASSERT_NE(icon, nullptr) << k;
        EXPECT_EQ(icon->picture->width, 128);
        EXPECT_NEAR(icon->picture->rgba[(64 * 128 + 64) * 4], k * 15, 6) << k;
    }
    ASSERT_EQ(Get_Data_From_Server::inst_counter, 1);
    EXPECT_FALSE(catalogue.Selected_Inst_images[1].empty());
    // Links run opposite to picture numbers: picture 5 belongs to inst_links[1], which is promo5
    // above, and picture 1 to inst_links[5].
    EXPECT_EQ(catalogue.Selected_inst_links[1], catalogue.inst_links[6 - catalogue.PreRandVal]);
    EXPECT_EQ(logs.count(", ok"), 3) << "the list, the atlas and one picture";
}

// One bad answer and what must survive it. The three flags are separate because a failure should
// cost only what depends on the refused file.
struct HostileCase {
    // Becomes the end of the test's name, so it must be unique and made of letters, digits or
    // underscores.
    const char* name;
    std::string path;  // on the site; the others keep the site's own files
    SiteAnswer answer;
    const char* logged;  // the one line that tells of it
    bool list_read;      // the game list was taken
    bool icons;          // the icons were taken
    bool picture;        // a picture reached the interstitial
    int refused_game;    // a game whose entry stays built-in, 0 for none
};

class HostileSiteTest : public PromotionSiteTest, public ::testing::WithParamInterface<HostileCase> {};

TEST_P(HostileSiteTest, EndsByTheDeadlineKeepsTheBuiltInMaterialAndLogsOnce) {
    const HostileCase& c = GetParam();
    // The answer must be in place before the catalogue wakes, or the first request could still get
    // the site's own file.
    site.answer_with(c.path, c.answer);
    Get_Data_From_Server& catalogue = make_catalogue();
    Clock::duration took = run_downloads();

    // With a total deadline of 1.0 s the bound is 3 s: two downloads one after the other, each
    // running to its deadline, and a second for the frames and decoding. It lies well below the
    // ten-second stop in run_downloads, so a run cut off there fails here.
    EXPECT_LT(took, std::chrono::duration<double>(2 * short_limits().total_seconds + 1.0));
    EXPECT_EQ(web->in_flight(), 0u);
    EXPECT_EQ(logs.count(c.logged), 1) << c.logged;
    // Game 16 is the last of the pairs, so its link shows that the list was read to the end of the
    // games, even in the cases where game 3 was refused.
    EXPECT_EQ(!catalogue.native_links[16].empty(), c.list_read);
    for (int k = 1; k <= 16; ++k) EXPECT_EQ(!catalogue.native_images[k].empty(), c.icons) << k;
    if (c.refused_game > 0) {
        EXPECT_TRUE(catalogue.native_links[c.refused_game].empty());
        EXPECT_TRUE(catalogue.native_names[c.refused_game].empty());
    }
    EXPECT_EQ(!catalogue.Selected_Inst_images[1].empty(), c.picture);
}

// Pieces count from 0. Below 32 the even ones are package ids and the odd ones names, and from 32
// on all are ids. So 31 pieces leave the sixteenth game without its name, and 36 complete the 16
// pairs but give only four of the five promotion games.
std::string list_of(int pieces) {
    std::string text;
    for (int i = 0; i < pieces; ++i)
        text += (i > 0 ? ",\n" : "") + std::string(i % 2 == 1 && i < 32 ? "Game " : "com.maker.piece") +
                std::to_string(i);
    return text;
}

// The site's own list with game 3's package id replaced by `id`.
std::string list_with_game_three(const std::string& id) {
    std::string text = site_file(kList);
    // The 22 is the length of the id being replaced. If the site's list no longer held that id,
    // find would return npos and replace would throw, so the cases can't quietly run on an
    // unchanged list.
    text.replace(text.find("com.holdout.site.game3"), 22, id);
    return text;
}

// Builds 45 bytes that have a PNG's signature, header and end chunk but no pixel data. A claim of
// 5000 x 5000 would need 100,000,000 bytes as RGBA, so the size has to be judged from the header
// before memory is taken for it.
std::string png_claiming(uint32_t width, uint32_t height) {
    // PNG stores numbers with the highest byte first: 5000 becomes 00 00 13 88.
    auto be32 = [](uint32_t v) {
        return std::string{static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8),
                           static_cast<char>(v)};
    };
    return "\x89PNG\r\n\x1a\n" + be32(13) + "IHDR" + be32(width) + be32(height) +
           std::string("\x08\x06\0\0\0", 5) + be32(0) + std::string("\0\0\0\0IEND\xae\x42\x60\x82", 12);
}

const std::string kHtml = "<!DOCTYPE html><html><body>Not found</body></html>";

// The flags follow the order of dependence. Without the list nothing else is taken; a bad atlas
// costs the icons but not the picture, and a bad picture costs only itself. With 36 pieces the
// games and icons stand while the picture is missing, because the promotion games are incomplete.
// The HTML cases carry an image content type, so the refusal has to come from the bytes, and the
// cut JPEG begins as a real one, so a look at its start isn't enough.
INSTANTIATE_TEST_SUITE_P(
    Answers, HostileSiteTest,
    ::testing::Values(
        HostileCase{"ListNeverAnswers",
                    kList,
                    {Kind::Silent},
                    "the game list did not arrive",
                    false,
                    false,
                    false,
                    0},
        HostileCase{"ListOneByteASecond",
                    kList,
                    {Kind::Trickle},
                    "the game list did not arrive",
                    false,
                    false,
                    false,
                    0},
        HostileCase{
            "ListWithoutEnd", kList, {Kind::Endless}, "the game list did not arrive", false, false, false, 0},
        HostileCase{"AtlasWithoutEnd",
                    kAtlas,
                    {Kind::Endless},
                    "the icon atlas did not arrive",
                    true,
                    false,
                    true,
                    0},
        HostileCase{
            "PictureNeverAnswers", kPictures, {Kind::Silent}, "Promotion: picture", true, true, false, 0},
        HostileCase{"ListRedirectedToAFile",
                    kList,
                    {Kind::Redirect, "file:///etc/passwd"},
                    "the game list did not arrive",
                    false,
                    false,
                    false,
                    0},
        HostileCase{"AtlasRedirectedToFtp",
                    kAtlas,
                    {Kind::Redirect, "ftp://127.0.0.1/ads.jpg"},
                    "the icon atlas did not arrive",
                    true,
                    false,
                    true,
                    0},
        HostileCase{"HtmlAsAtlas",
                    kAtlas,
                    {Kind::Body, kHtml, "image/jpeg"},
                    "refused the icon atlas",
                    true,
                    false,
                    true,
                    0},
        HostileCase{"HtmlAsPicture",
                    kPictures,
                    {Kind::Body, kHtml, "image/jpeg"},
                    "Promotion: refused picture",
                    true,
                    true,
                    false,
                    0},
        HostileCase{"TruncatedJpegPicture",
                    kPictures,
                    {Kind::Body, site_file("/amber/inst/1.jpg").substr(0, 1500), "image/jpeg"},
                    "a truncated JPEG",
                    true,
                    true,
                    false,
                    0},
        HostileCase{"HugePngAtlas",
                    kAtlas,
                    {Kind::Body, png_claiming(5000, 5000), "image/png"},
                    "5000x5000 pixels",
                    true,
                    false,
                    true,
                    0},
        HostileCase{"ThirtyOnePieces",
                    kList,
                    {Kind::Body, list_of(31)},
                    "too few for 16 games",
                    false,
                    false,
                    false,
                    0},
        HostileCase{"ThirtySixPieces",
                    kList,
                    {Kind::Body, list_of(36)},
                    "the five promotion games need 37",
                    true,
                    true,
                    false,
                    0},
        HostileCase{"PackageIdWithASlash",
                    kList,
                    {Kind::Body, list_with_game_three("com.holdout/site")},
                    "refused the package id \"com.holdout/site\"",
                    true,
                    true,
                    true,
                    3},
        HostileCase{"PackageIdWithAQuestionMark",
                    kList,
                    {Kind::Body, list_with_game_three("com.holdout.site?x=1")},
                    "refused the package id \"com.holdout.site?x=1\"",
                    true,
                    true,
                    true,
                    3},
        HostileCase{"PackageIdWithAPercent",
                    kList,
                    {Kind::Body, list_with_game_three("com.holdout%2fsite")},
                    "refused the package id \"com.holdout%2fsite\"",
                    true,
                    true,
                    true,
                    3}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace holdout::test
