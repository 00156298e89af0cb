/*
 * Helpers shared by the downloaded and the built-in game lists. List text is split at commas, its
 * ids are cleaned and checked, and only a well-formed id becomes a store link; names pass through
 * drawable_name before they are drawn. Pictures are decoded or cut out of an atlas and stored in
 * the PictureBook, and callers keep just their names. Game entries count from 1, with entry 0
 * unused.
 */
#include "ads/promotion_support.h"

#include <spdlog/spdlog.h>

#include <fstream>
#include <sstream>

#include "platform/engine/picture_book.h"
#include "platform/engine/world.h"
#include "platform/services/image_decoder.h"
#include "platform/services/reachability.h"

namespace holdout {
namespace {

bool is_lower_or_digit(char c) {
    return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}
bool is_ascii_letter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool is_id_char(char c) {
    return is_ascii_letter(c) || (c >= '0' && c <= '9') || c == '_';
}

// The length of the well-formed UTF-8 sequence at the start of `s` and its code point, or 0.
size_t utf8_sequence(std::string_view s, char32_t& code) {
    auto byte = [&](size_t i) { return static_cast<unsigned char>(s[i]); };
    // Reads the first byte unchecked, so the caller must not pass an empty view.
    unsigned char lead = byte(0);
    if (lead < 0x80) {
        code = lead;
        return 1;
    }
    // A continuation byte, 0x80 to 0xBF, cannot start a sequence and gets length 0.
    size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
    if (length == 0 || lead > 0xF4 || length > s.size()) return 0;
    // Strips the length marker from the lead byte. For C3 A9 the mask is 0x1F, which leaves 3, and
    // the loop then adds six bits to reach 0xE9.
    code = lead & (0x7F >> length);
    for (size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80) return 0;
        code = (code << 6) | (byte(i) & 0x3F);
    }
    // Indexed by length: the smallest code that needs that many bytes. C0 80 decodes to 0, below
    // 0x80, and is refused as overlong; surrogate halves are refused too.
    static constexpr char32_t kShortest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < kShortest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
    return length;
}

bool is_control(char32_t code) {
    return code < 0x20 || (code >= 0x7F && code <= 0x9F);
}

}  // namespace

// The pieces are views into text, which must outlive them. Empty pieces are dropped, so "a,,b"
// gives two, and callers' positions count only the non-empty ones.
std::vector<std::string_view> split_catalogue(std::string_view text) {
    std::vector<std::string_view> pieces;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find(',', start);
        if (end == std::string_view::npos) end = text.size();
        if (end > start) pieces.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return pieces;
}

// Removes spaces and newlines anywhere, then trims both ends to a lowercase letter or digit, which
// takes off quotes, a carriage return or a byte order mark. Capitals at the ends go too, and a
// token with nothing usable gives "".
std::string clean_package_token(std::string_view token) {
    std::string kept;
    kept.reserve(token.size());
    for (char c : token)
        if (c != ' ' && c != '\n') kept.push_back(c);
    size_t first = 0;
    while (first < kept.size() && !is_lower_or_digit(kept[first])) ++first;
    size_t last = kept.size();
    while (last > first && !is_lower_or_digit(kept[last - 1])) --last;
    return kept.substr(first, last - first);
}

bool is_valid_package_id(std::string_view id) {
    if (id.empty() || id.size() > kMaxPackageIdLength) return false;
    size_t parts = 0;
    size_t start = 0;
    // With <= a trailing dot gets one more round, whose empty part refuses the id.
    // "com.maker.game" has three parts and passes; "game" has one and fails.
    while (start <= id.size()) {
        size_t end = std::min(id.find('.', start), id.size());
        std::string_view part = id.substr(start, end - start);
        if (part.empty() || !is_ascii_letter(part.front())) return false;
        for (char c : part)
            if (!is_id_char(c)) return false;
        ++parts;
        start = end + 1;
    }
    return parts >= 2;
}

std::string promotion_store_link(const std::string& store_page_prefix, std::string_view package_id) {
    if (is_valid_package_id(package_id)) return store_page_prefix + std::string(package_id);
    // The refused text is cut to 64 bytes and made drawable, so a long or broken token cannot
    // flood the log or put control characters into it.
    spdlog::warn("Promotion: refused the package id \"{}\": not a package id like com.maker.game",
                 drawable_name(package_id.substr(0, 64)));
    return "";
}

std::string drawable_name(std::string_view raw) {
    std::string out;
    out.reserve(raw.size());
    while (!raw.empty()) {
        char32_t code = 0;
        size_t length = utf8_sequence(raw, code);
        if (length == 0) {
            // Each bad byte becomes one U+FFFD, and reading resumes at the very next byte, so the
            // intact text after it is kept.
            out += "\xEF\xBF\xBD";
            raw.remove_prefix(1);
            continue;
        }
        if (!is_control(code)) out.append(raw.substr(0, length));
        raw.remove_prefix(length);
    }
    return out;
}

bool network_reachable(const World& world) {
    const Reachability* reachability = world.service<Reachability>();
    // Without a Reachability service the network counts as reachable.
    return !reachability || reachability->reachable();
}

bool atlas_holds_icons(const Picture& atlas) {
    if (atlas.width >= kAtlasSide && atlas.height >= kAtlasSide) return true;
    spdlog::warn("Promotion: the icon atlas is {}x{} pixels, smaller than {}x{}: no icons", atlas.width,
                 atlas.height, kAtlasSide, kAtlasSide);
    return false;
}

// Call atlas_holds_icons first, since a lower atlas would make grid_top negative. Icons run left
// to right and then down: k 6 lies in column 1, row 1, and an atlas 600 pixels high starts its
// grid at 88.
Picture cut_icon(const Picture& atlas, int k) {
    // The grid sits in the bottom-left 512 x 512 of a larger atlas, counted from the bottom.
    const int grid_top = atlas.height - kAtlasSide;
    const int column = (k - 1) % 4;
    const int row = (k - 1) / 4;
    return cut_picture(atlas, column * kIconSide, grid_top + row * kIconSide, kIconSide, kIconSide);
}

bool cut_icon_atlas(const Picture& atlas, PictureBook& book, const std::string& prefix,
                    std::array<std::string, kPromotedGames + 1>& icons) {
    if (!atlas_holds_icons(atlas)) return false;
    for (int k = 1; k <= kPromotedGames; ++k) {
        std::string name = prefix + std::to_string(k);
        book.put(name, cut_icon(atlas, k));
        icons[k] = name;
    }
    return true;
}

std::optional<std::string> load_data_text(const World& world, const std::string& relative_path) {
    // Binary mode keeps the bytes unchanged, which matters because load_data_picture reads image
    // files through here.
    std::ifstream in(world.data_dir() / relative_path, std::ios::binary);
    if (!in) {
        spdlog::warn("Promotion: cannot read {}", relative_path);
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

bool load_data_picture(const World& world, const std::string& relative_path, const std::string& name) {
    PictureBook* book = world.service<PictureBook>();
    if (!book) return false;
    // A name already in the book is kept, and the file is not read again.
    if (book->find(name)) return true;
    auto bytes = load_data_text(world, relative_path);
    if (!bytes) return false;
    std::string why;
    auto picture = decode_image(*bytes, &why);
    if (!picture) {
        spdlog::warn("Promotion: {} is not a usable picture: {}", relative_path, why);
        return false;
    }
    book->put(name, std::move(*picture));
    return true;
}

}  // namespace holdout

namespace holdout {

void read_built_in_games(World& world, const std::string& text, const std::string& atlas_name,
                         const std::string& store_page_prefix, bool log_pieces,
                         std::vector<std::string>& images, std::vector<std::string>& names,
                         std::vector<std::string>& links) {
    // Lists only grow here; longer ones keep their extra entries.
    for (auto* list : {&images, &names, &links})
        if (list->size() < kPromotedGames + 1) list->resize(kPromotedGames + 1);
    PictureBook* book = world.service<PictureBook>();
    const PictureBook::Entry* atlas = book ? book->find(atlas_name) : nullptr;
    if (atlas && atlas->picture) {
        std::array<std::string, kPromotedGames + 1> icons;
        const std::string prefix = atlas_name + "/";
        // Icon 1 stands for the whole set: once it is in the book, the names are reused and the
        // atlas is not cut again.
        if (book->find(prefix + "1")) {
            for (int k = 1; k <= kPromotedGames; ++k) icons[k] = prefix + std::to_string(k);
        } else {
            cut_icon_atlas(*atlas->picture, *book, prefix, icons);
        }
        // If the atlas was too small to cut, the icon names are empty and clear the old image
        // entries.
        for (int k = 1; k <= kPromotedGames; ++k) images[k] = icons[k];
    }
    spdlog::info("====MyText =======  {}", text);
    std::vector<std::string_view> pieces = split_catalogue(text);
    if (log_pieces) spdlog::info("{}", pieces.size());
    // Stops at the last complete pair, so a short list fills only its first games and leaves the
    // other names and links as they were.
    for (int k = 1; k <= kPromotedGames && 2 * k - 1 < static_cast<int>(pieces.size()); ++k) {
        std::string id = clean_package_token(pieces[2 * k - 2]);
        if (id.empty()) break;
        std::string link = promotion_store_link(store_page_prefix, id);
        names[k] = link.empty() ? "" : std::string(pieces[2 * k - 1]);
        links[k] = std::move(link);
    }
}

}  // namespace holdout
