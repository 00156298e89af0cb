#pragma once
// The promotion catalogue on the persistent ad object: during each run it downloads the list of
// the maker's games, their icon atlas and up to two full-screen pictures from the promotion site,
// and keeps them as arrays of links, names and picture names. Entry 0 of every array stays empty.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "ads/account.h"
#include "ads/promotion_support.h"
#include "platform/engine/component.h"
#include "platform/engine/object_ref.h"
#include "platform/engine/run_state.h"
#include "platform/services/web_request.h"

namespace holdout {

struct Picture;

// Real seconds a promotion download may take, on top of the web client's own limits.
inline constexpr double kPromotionDownloadSeconds = 20.0;

class Get_Data_From_Server : public Component {
  public:
    template <size_t N>
    using Strings = std::array<std::string, N>;

    // Base address of every download, ending in "/"; "" downloads nothing. The scene data sets the
    // promotion site here, and a selected account narrows it to the account's folder.
    std::string MyWebLink;
    std::string own_package_id;     // this game's package: the folder of its list and atlas
    std::string store_page_prefix;  // a store link is this followed by a package id
    Strings<kPromotionPictures + 1> top_new_games_links;
    static inline RunState<int> inst_counter{0};  // promotion pictures downloaded this run
    Strings<kPromotionPictures + 1> Inst_images;  // picture names by download number
    Strings<3> Selected_Inst_images;              // handed to the interstitial, entries 1-2
    Strings<3> Selected_inst_links;
    Strings<kPromotionPictures + 1> inst_links;
    // A value outside the account table keeps MyWebLink and account_name_is as the scene set them.
    account account_is = static_cast<account>(-1);
    Strings<kPromotedGames + 1> native_links;
    Strings<kPromotedGames + 1> native_names;   // as received; draw them through drawable_name()
    Strings<kPromotedGames + 1> native_images;  // icon picture names
    // Folder code of the account; the level analytics put it in front of their event names.
    std::string account_name_is;
    bool LinksGot = false;
    bool NativeIconGot = false;
    int PreRandVal = -1;

    void awake() override;
    // Takes account_name_is and MyWebLink from the row of account_is, when there is one.
    void apply_account();
    void on_disable() override;
    void on_destroy() override;

    Routine DownloadNativeGameID();
    Routine CallToDownloadNativeIcons();
    Routine DownloadInstImage();
    // A random one of the five promotion games' store links; "" before the list has arrived.
    std::string get_me_random_inst_link();

    // How much of a received list was read: the sixteen games let the icon download follow,
    // the five promotion ids as well the picture download.
    enum class ListRead { Broken, GamesOnly, Whole };
    ListRead read_catalogue(std::string_view text);
    // Takes icon k out of a received atlas that holds_icons; false without a picture book.
    bool take_icon(const Picture& atlas, int k);
    // Keeps a received promotion picture `r`; false when every slot is taken.
    bool take_promotion_picture(int r, Picture picture);
    // The next promotion picture number: 1-5, never the previous one.
    int draw_picture_number();

    std::string list_address() const { return MyWebLink + own_package_id + "/compaign.html"; }
    std::string atlas_address() const { return MyWebLink + own_package_id + "/ads.jpg"; }
    std::string picture_address(int r) const { return MyWebLink + "inst/" + std::to_string(r) + ".jpg"; }

  private:
    static Routine download_list(Ref<Get_Data_From_Server> self);
    static Routine download_atlas(Ref<Get_Data_From_Server> self);
    static Routine download_picture(Ref<Get_Data_From_Server> self);
};

// A download that ends by its own deadline as well as the web client's. The result is the
// request's, or TimedOut when the deadline passed first.
class PromotionDownload {
  public:
    PromotionDownload(World& world, const std::string& url, WebBody body);
    bool finished(World& world);
    const WebResult& result() const { return timed_out_ ? timed_out_result_ : request_.result(); }

  private:
    WebRequest request_;
    double deadline_ = 0.0;
    bool timed_out_ = false;
    WebResult timed_out_result_;
};

}  // namespace holdout

namespace holdout {

// Where the catalogue has downloaded an icon for game k (with a store link that passed), that
// game replaces entry k of the lists.
void overlay_downloaded_games(const Get_Data_From_Server& catalogue, std::vector<std::string>& images,
                              std::vector<std::string>& names, std::vector<std::string>& links);

}  // namespace holdout
