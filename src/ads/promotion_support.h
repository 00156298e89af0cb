#pragma once
// What the promotion components share: reading the comma-separated game list, turning package ids
// into store links, making names safe to draw, and cutting icon atlases.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace holdout {

class World;
class PictureBook;
struct Picture;

inline constexpr int kPromotedGames = 16;     // pairs of package id and name, icons 1-16
inline constexpr int kPromotionPictures = 5;  // package ids at the end of the list, pictures 1-5
// A list shorter than this cannot hold the sixteen pairs and the five trailing ids apart.
inline constexpr int kFullCatalogueTokens = 2 * kPromotedGames + kPromotionPictures;
inline constexpr int kIconSide = 128;               // pixels
inline constexpr int kAtlasSide = 4 * kIconSide;    // the smallest atlas with a 4 x 4 grid
inline constexpr size_t kMaxPackageIdLength = 255;  // characters

// The list's pieces between commas, empty ones dropped.
std::vector<std::string_view> split_catalogue(std::string_view text);
// Blanks and line feeds removed, then everything but a-z and 0-9 cut from both ends.
std::string clean_package_token(std::string_view token);
// Dot-separated parts that start with a letter, at most kMaxPackageIdLength characters.
bool is_valid_package_id(std::string_view id);
// The store page of `package_id`, or "" with one log line naming the refused id.
std::string promotion_store_link(const std::string& store_page_prefix, std::string_view package_id);
// `raw` with invalid UTF-8 replaced by U+FFFD and control characters dropped.
std::string drawable_name(std::string_view raw);

// The network as the platform reports it; reachable when nothing reports on it.
bool network_reachable(const World& world);

// True when the atlas is large enough for the 4 x 4 grid; false with one log line.
bool atlas_holds_icons(const Picture& atlas);
// Icon k (1-16) of an atlas that holds them, reading like text from the top-left.
Picture cut_icon(const Picture& atlas, int k);
// Cuts icon k (1-16) of a 4 x 4 atlas, reading like text from the top-left, into the book as
// `prefix` + k; icons[k] names it. An atlas smaller than 512 x 512 gives none and false.
bool cut_icon_atlas(const Picture& atlas, PictureBook& book, const std::string& prefix,
                    std::array<std::string, kPromotedGames + 1>& icons);

// A picture file from the game's data folder into the book under `name`; false with a log line.
bool load_data_picture(const World& world, const std::string& relative_path, const std::string& name);
// A text file from the game's data folder; nullopt with a log line.
std::optional<std::string> load_data_text(const World& world, const std::string& relative_path);

}  // namespace holdout

namespace holdout {

// The built-in list and atlas of a banner or icon tile into its lists (at least 17 entries
// each, entries 1-16 filled): icons cut from the picture `atlas_name` as atlas_name + "/" + k.
// Logs the text; `log_pieces` also logs the number of pieces.
void read_built_in_games(World& world, const std::string& text, const std::string& atlas_name,
                         const std::string& store_page_prefix, bool log_pieces,
                         std::vector<std::string>& images, std::vector<std::string>& names,
                         std::vector<std::string>& links);

}  // namespace holdout
