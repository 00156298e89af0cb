/*
 * Fetches the promotion data in a chain: awake starts the list download, a readable list starts
 * the icon atlas, and a complete list also starts one full-screen picture. Decoded pixels go into
 * the PictureBook, while the arrays here keep only picture names and links for other components to
 * copy. Each routine holds a Ref and resolves it again after every wait, since the catalogue can
 * be destroyed in between. inst_counter is static, so picture slots are counted across the run and
 * not per object.
 */
#include "ads/get_data_from_server.h"

#include <spdlog/spdlog.h>

#include "platform/engine/picture_book.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/world.h"
#include "platform/services/background_image_decode.h"
#include "progress/object_names.h"

namespace holdout {
namespace {

// A promotion picture smaller than this on a side is no full-screen picture.
constexpr int kSmallestPictureSide = 16;  // pixels
// Redraws of a picture number before the next number is taken instead.
constexpr int kPictureDraws = 16;

const char* kIconPrefix = "promotion/icon/";
const char* kPicturePrefix = "promotion/picture/";

}  // namespace

// The deadline uses unscaled time, so a paused or slowed game does not stretch the wait.
PromotionDownload::PromotionDownload(World& world, const std::string& url, WebBody body)
    : deadline_(world.clock().unscaled_time() + kPromotionDownloadSeconds) {
    if (WebClient* web = world.service<WebClient>()) request_ = web->get(url, body);
    timed_out_result_.status = WebResult::Status::TimedOut;
    timed_out_result_.error = "no answer within " + std::to_string(int(kPromotionDownloadSeconds)) + " s";
}

// Poll this once a frame and read result() only after it returns true. A finished request is
// checked before the deadline, so an answer that is there in the late frame still counts.
bool PromotionDownload::finished(World& world) {
    if (request_.done() || timed_out_) return true;
    if (world.clock().unscaled_time() < deadline_) return false;
    request_.cancel();
    // From here result() returns the prepared TimedOut result and no longer looks at the cancelled
    // request.
    timed_out_ = true;
    return true;
}

void Get_Data_From_Server::awake() {
    object().set_tag(std::string(tags::kAdsObj));
    // The account has to be applied before the download starts, because list_address() is built
    // from MyWebLink.
    apply_account();
    if (!object().parent()) object().dont_destroy_on_load();
    start_routine(DownloadNativeGameID());
}

// The new address is derived from the current MyWebLink, so a second call would start from the
// already changed one.
void Get_Data_From_Server::apply_account() {
    auto row = account_row(account_is);
    if (!row) return;
    account_name_is = std::string(row->folder_code);
    MyWebLink = account_web_address(*row, MyWebLink);
}

// Enabling the component again does not resume the downloads; the chain is started from awake.
void Get_Data_From_Server::on_disable() {
    stop_all_routines();
}

void Get_Data_From_Server::on_destroy() {
    stop_all_routines();
}

Routine Get_Data_From_Server::DownloadNativeGameID() {
    return download_list(Ref<Get_Data_From_Server>(*this));
}
Routine Get_Data_From_Server::CallToDownloadNativeIcons() {
    return download_atlas(Ref<Get_Data_From_Server>(*this));
}
Routine Get_Data_From_Server::DownloadInstImage() {
    return download_picture(Ref<Get_Data_From_Server>(*this));
}

Routine Get_Data_From_Server::download_list(Ref<Get_Data_From_Server> self) {
    World& world = self->world();
    PromotionDownload download(world, self->list_address(), WebBody::Text);
    while (!download.finished(world)) co_await next_frame();
    Get_Data_From_Server* catalogue = self.get();
    if (!catalogue || !download.result().ok()) {
        if (catalogue) spdlog::info("Promotion: the game list did not arrive: {}", download.result().error);
        co_return;
    }
    // LinksGot means that a text arrived; whether it could be read is decided only by the ListRead
    // below.
    catalogue->LinksGot = true;
    ListRead read = catalogue->read_catalogue(download.result().body);
    // The follow-ups run on the catalogue itself, whoever asked for the list.
    if (read != ListRead::Broken) catalogue->start_routine(catalogue->CallToDownloadNativeIcons());
    // The picture needs its store link from the last five pieces, so only a Whole list lets it
    // follow.
    if (read == ListRead::Whole) catalogue->start_routine(catalogue->DownloadInstImage());
}

Routine Get_Data_From_Server::download_atlas(Ref<Get_Data_From_Server> self) {
    World& world = self->world();
    PromotionDownload download(world, self->atlas_address(), WebBody::Image);
    while (!download.finished(world)) co_await next_frame();
    Get_Data_From_Server* catalogue = self.get();
    if (!catalogue) co_return;
    const WebResult& result = download.result();
    if (!result.ok()) {
        spdlog::info("Promotion: the icon atlas did not arrive: {}", result.error);
        co_return;
    }
    catalogue->NativeIconGot = true;
    // Decoded off the frame; the catalogue may be gone by the time the pixels are there.
    auto decode = std::make_shared<BackgroundImageDecode>(result.body);
    co_await wait_for(decode);
    catalogue = self.get();
    if (!catalogue) co_return;
    std::string why;
    auto atlas = decode->take(&why);
    if (!atlas) {
        spdlog::warn("Promotion: refused the icon atlas: {}", why);
        co_return;
    }
    // take_icon does not check the atlas size itself, so an atlas too small for the grid must be
    // stopped here.
    if (!atlas_holds_icons(*atlas)) co_return;
    // One icon a frame: each becomes a texture in the frame that first draws it, and sixteen new
    // textures in one frame would make that frame long.
    for (int k = 1; k <= kPromotedGames; ++k) {
        // With k inside 1-16 this fails only when there is no picture book, and then the other
        // icons would fail as well.
        if (!catalogue->take_icon(*atlas, k)) co_return;
        co_await next_frame();
        catalogue = self.get();
        if (!catalogue) co_return;
    }
}

Routine Get_Data_From_Server::download_picture(Ref<Get_Data_From_Server> self) {
    World& world = self->world();
    // The number is remembered as soon as it is drawn, so a failed download still rules it out for
    // the next draw.
    int r = self->draw_picture_number();
    PromotionDownload download(world, self->picture_address(r), WebBody::Image);
    while (!download.finished(world)) co_await next_frame();
    Get_Data_From_Server* catalogue = self.get();
    if (!catalogue) co_return;
    const WebResult& result = download.result();
    if (!result.ok()) {
        spdlog::info("Promotion: picture {} did not arrive: {}", r, result.error);
        co_return;
    }
    auto decode = std::make_shared<BackgroundImageDecode>(result.body);
    co_await wait_for(decode);
    catalogue = self.get();
    if (!catalogue) co_return;
    std::string why;
    auto picture = decode->take(&why);
    // Either side below the limit is enough to refuse: 640x15 fails. The reason is formatted
    // before the reset because it reads the picture's size, and the shared branch below logs it.
    if (picture && (picture->width < kSmallestPictureSide || picture->height < kSmallestPictureSide))
        why = fmt::format("{}x{} pixels is no full-screen picture", picture->width, picture->height),
        picture.reset();
    if (!picture) {
        spdlog::warn("Promotion: refused picture {}: {}", r, why);
        co_return;
    }
    catalogue->take_promotion_picture(r, std::move(*picture));
}

int Get_Data_From_Server::draw_picture_number() {
    int r = world().random().range(1, kPromotionPictures + 1);
    for (int draw = 1; r == PreRandVal && draw < kPictureDraws; ++draw)
        r = world().random().range(1, kPromotionPictures + 1);
    // When the redraws keep hitting the previous number, step to the next one and wrap around: 3
    // gives 4, and 5 gives 1. The result therefore always differs from the previous number.
    if (r == PreRandVal) r = PreRandVal % kPromotionPictures + 1;
    PreRandVal = r;
    return r;
}

bool Get_Data_From_Server::take_promotion_picture(int r, Picture picture) {
    PictureBook* book = world().service<PictureBook>();
    if (!book || r < 1 || r > kPromotionPictures) return false;
    // Checked before the counter moves, so a refused picture uses up no slot and c stays within
    // 1-5.
    if (inst_counter >= kPromotionPictures) {
        spdlog::info("Promotion: picture {} arrived after every slot was taken", r);
        return false;
    }
    inst_counter = inst_counter + 1;
    const int c = inst_counter;
    std::string name = kPicturePrefix + std::to_string(c);
    book->put(name, std::move(picture));
    Inst_images[c] = name;
    spdlog::info(" -------------  {}        {}", c, r);
    // The selected arrays have three entries, so only the first two pictures of the run are handed
    // to the interstitial.
    if (c < static_cast<int>(Selected_Inst_images.size())) {
        Selected_Inst_images[c] = Inst_images[c];
        // inst_links counts back from the end of the list while picture numbers count forward.
        // Picture 1 takes inst_links[5], the fifth piece from the end, and picture 5 takes
        // inst_links[1], the last piece.
        Selected_inst_links[c] = inst_links[kPromotionPictures + 1 - r];
    }
    return true;
}

bool Get_Data_From_Server::take_icon(const Picture& atlas, int k) {
    PictureBook* book = world().service<PictureBook>();
    if (!book || k < 1 || k > kPromotedGames) return false;
    std::string name = kIconPrefix + std::to_string(k);
    book->put(name, cut_icon(atlas, k));
    native_images[k] = std::move(name);
    return true;
}

// Entries are written while reading, so those stored before a Broken or GamesOnly return stay in
// place.
Get_Data_From_Server::ListRead Get_Data_From_Server::read_catalogue(std::string_view text) {
    std::vector<std::string_view> tokens = split_catalogue(text);
    const int n = static_cast<int>(tokens.size());
    for (int k = 1; k <= kPromotedGames; ++k) {
        // Game k uses pieces 2k-2 and 2k-1, its id and its name: game 1 has 0 and 1, game 16 has
        // 30 and 31. A list of 31 pieces therefore breaks at game 16.
        if (2 * k - 1 >= n) {
            spdlog::warn("Promotion: the game list has {} pieces, too few for {} games", n, kPromotedGames);
            return ListRead::Broken;
        }
        std::string id = clean_package_token(tokens[2 * k - 2]);
        if (id.empty()) {
            spdlog::warn("Promotion: piece {} of the game list holds no package id", 2 * k - 2);
            return ListRead::Broken;
        }
        // A malformed id does not end the reading; that game just gets an empty link and name, and
        // the next pair is tried.
        std::string link = promotion_store_link(store_page_prefix, id);
        // Has to stand before the next line, which moves link away.
        native_names[k] = link.empty() ? "" : std::string(tokens[2 * k - 1]);
        native_links[k] = std::move(link);
    }
    // With fewer pieces the last five would be games of the list itself.
    if (n < kFullCatalogueTokens) {
        spdlog::warn("Promotion: the game list has {} pieces; the five promotion games need {}", n,
                     kFullCatalogueTokens);
        return ListRead::GamesOnly;
    }
    for (int k = 1; k <= kPromotionPictures; ++k) {
        std::string id = clean_package_token(tokens[n - k]);
        if (id.empty()) {
            spdlog::warn("Promotion: piece {} of the game list holds no package id", n - k);
            return ListRead::GamesOnly;
        }
        std::string link = promotion_store_link(store_page_prefix, id);
        inst_links[k] = link;
        top_new_games_links[k] = std::move(link);
    }
    return ListRead::Whole;
}

std::string Get_Data_From_Server::get_me_random_inst_link() {
    // The upper end of the range is exclusive: a size of 6 draws 1-5 and skips the unused entry 0.
    int k = world().random().range(1, static_cast<int>(top_new_games_links.size()));
    return top_new_games_links[k];
}

}  // namespace holdout

namespace holdout {

void overlay_downloaded_games(const Get_Data_From_Server& catalogue, std::vector<std::string>& images,
                              std::vector<std::string>& names, std::vector<std::string>& links) {
    // The shortest list sets the limit. native_names and native_links need no check of their own,
    // as they have the same length as native_images.
    const size_t n = std::min({images.size(), names.size(), links.size(), catalogue.native_images.size()});
    for (size_t k = 1; k < n; ++k) {
        // Picture, name and link are replaced together or not at all, so an entry never mixes two
        // games.
        if (catalogue.native_images[k].empty() || catalogue.native_links[k].empty()) continue;
        images[k] = catalogue.native_images[k];
        names[k] = catalogue.native_names[k];
        links[k] = catalogue.native_links[k];
    }
}

}  // namespace holdout
