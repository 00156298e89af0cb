/*
 * Picks a font, loads its bytes and turns strings into cached textures with SDL_ttf. find() looks
 * a text up through index_; on a miss it calls render(), which takes its font from font(), a
 * second and much smaller cache. entries_ holds the texts in order of use and index_ points into
 * that list, so the two must change together. Failures come back as an empty TextTexture instead
 * of an error, and these are cached as well.
 */
#include "platform/render/text_textures.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <fmt/format.h>
#include <fontconfig/fontconfig.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <memory>
#include <string_view>

#include "platform/render/gl_texture.h"

#ifndef HOLDOUT_FONT_FILE
#define HOLDOUT_FONT_FILE ""
#endif

namespace holdout {
namespace {

namespace fs = std::filesystem;

// find() clamps to this, so a request for 900 is rendered at 512 and the returned size is smaller
// than the caller asked for.
constexpr int kMaxPixelSize = 512;
// Each open font holds its own glyph tables and shaping data, about 150 KB, and a scene uses a
// dozen sizes or more. The sizes of the texts that change in play stay open; opening another
// costs about 0.3 ms, only when a text of that size is rendered.
constexpr std::size_t kMaxOpenFonts = 8;

// Gives an empty vector on failure, the same as for an empty file; callers only test for empty.
// The error code is checked before the size is used, because file_size returns a huge number when
// it fails.
std::vector<char> read_file(const std::filesystem::path& path) {
    std::error_code ec;
    auto size = std::filesystem::file_size(path, ec);
    std::ifstream in(path, std::ios::binary);
    if (ec || !in) return {};
    std::vector<char> data(static_cast<std::size_t>(size));
    if (!in.read(data.data(), static_cast<std::streamsize>(data.size()))) return {};
    return data;
}

// The type is checked as well as the opening, since on some platforms a directory opens as a
// stream too.
bool readable_file(const fs::path& path) {
    std::error_code ec;
    return !path.empty() && fs::is_regular_file(path, ec) && std::ifstream(path, std::ios::binary).good();
}

// "DejaVuSans.ttf" is paired with "DejaVuSans-Bold.ttf" beside it.
fs::path bold_beside(const fs::path& regular) {
    return regular.parent_path() / (regular.stem().string() + "-Bold" + regular.extension().string());
}

// unique_ptr does not call its deleter for null, so a failed create or match needs no test here.
struct PatternDeleter {
    void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
};
using Pattern = std::unique_ptr<FcPattern, PatternDeleter>;

struct ConfigDeleter {
    void operator()(FcConfig* config) const { FcConfigDestroy(config); }
};

// The string belongs to the pattern, so it is copied out before the pattern can go. A property
// that is absent gives an empty string.
std::string pattern_string(const FcPattern* pattern, const char* property) {
    FcChar8* value = nullptr;
    if (FcPatternGetString(pattern, property, 0, &value) != FcResultMatch || !value) return {};
    return reinterpret_cast<const char*>(value);
}

// The best scalable face of `family` at `weight`, as fc-match would name it.
Pattern match_face(FcConfig* config, const std::string& family, int weight) {
    Pattern wanted(FcPatternCreate());
    if (!wanted) return nullptr;
    FcPatternAddString(wanted.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddInteger(wanted.get(), FC_WEIGHT, weight);
    FcPatternAddBool(wanted.get(), FC_SCALABLE, FcTrue);
    // Both substitutions have to come before FcFontMatch, which expects a pattern already
    // completed by the configuration's rules and the defaults.
    FcConfigSubstitute(config, wanted.get(), FcMatchPattern);
    FcDefaultSubstitute(wanted.get());
    FcResult result = FcResultNoMatch;
    Pattern found(FcFontMatch(config, wanted.get(), &result));
    FcBool scalable = FcFalse;
    // FcFontMatch returns the nearest font, not necessarily one that meets the request, so
    // scalability and the file itself are checked on the result.
    if (!found || FcPatternGetBool(found.get(), FC_SCALABLE, 0, &scalable) != FcResultMatch || !scalable ||
        !readable_file(pattern_string(found.get(), FC_FILE)))
        return nullptr;
    return found;
}

// A configuration of its own, so that nothing global of fontconfig's outlives the look-up.
std::optional<FontFiles> system_font_files() {
    // Declared before the patterns, so it is destroyed after them.
    std::unique_ptr<FcConfig, ConfigDeleter> config(FcInitLoadConfigAndFonts());
    if (!config) return std::nullopt;
    Pattern regular = match_face(config.get(), "sans-serif", FC_WEIGHT_REGULAR);
    if (!regular) return std::nullopt;
    FontFiles files{pattern_string(regular.get(), FC_FILE), {}};
    // A bold of another family would look out of place; the regular face emboldened fits better.
    const std::string family = pattern_string(regular.get(), FC_FAMILY);
    // The nearest match for bold may be another family, or the regular file again if the family
    // has just one face. In both cases files.bold stays empty and the constructor falls back to
    // emboldening.
    Pattern bold = match_face(config.get(), family, FC_WEIGHT_BOLD);
    if (bold && pattern_string(bold.get(), FC_FAMILY) == family &&
        pattern_string(bold.get(), FC_FILE) != files.regular)
        files.bold = pattern_string(bold.get(), FC_FILE);
    return files;
}

int wrapped_align(TextAlign align) {
    switch (align) {
        case TextAlign::Left:
            return TTF_WRAPPED_ALIGN_LEFT;
        case TextAlign::Right:
            return TTF_WRAPPED_ALIGN_RIGHT;
        default:
            return TTF_WRAPPED_ALIGN_CENTER;
    }
}

}  // namespace

// Size, weight and alignment are packed into one number: 20 px bold gives 20 * 8 + 4 = 164 plus
// the alignment. The multiplication spreads that small number over the high bits before it is
// mixed in. A collision costs only time, as equality compares the whole key.
std::size_t TextTextures::KeyHash::operator()(const Key& k) const {
    std::size_t h = std::hash<std::string>{}(k.text);
    std::size_t extra =
        static_cast<std::size_t>(k.pixel_size) * 8 + (k.bold ? 4 : 0) + static_cast<std::size_t>(k.align);
    return h ^ (extra * 0x9e3779b97f4a7c15ull);
}

fs::path built_in_font_file() {
    return HOLDOUT_FONT_FILE;
}

// `error` must not be null; it is written only when the result is nullopt.
std::optional<FontFiles> find_font_files(const fs::path& built_in, const fs::path& data_dir,
                                         std::string* error) {
    // Packaged builds carry the font in their data instead of relying on a system font.
    const fs::path name = built_in.empty() ? fs::path("DejaVuSans.ttf") : built_in.filename();
    // An empty `built_in` fails the test and the data folder is tried next. The bold path is not
    // tested here: if it cannot be read, the constructor emboldens the regular face.
    for (const fs::path& candidate : {built_in, data_dir / "fonts" / name})
        if (readable_file(candidate)) return FontFiles{candidate, bold_beside(candidate)};
    if (std::optional<FontFiles> system = system_font_files()) {
        spdlog::warn("font {} not found; texts use {} from the system's fonts", built_in.string(),
                     system->regular.string());
        return system;
    }
    *error = fmt::format("no font for the texts: {} is missing, so is {}, and fontconfig knows no other",
                         built_in.string(), (data_dir / "fonts" / name).string());
    return std::nullopt;
}

// At least one entry is needed, because find() evicts before it inserts and would otherwise evict
// from an empty list. When the library or the font fails, regular_ stays empty, ok() is false and
// render() gives empty results.
TextTextures::TextTextures(const FontFiles& fonts, std::size_t capacity)
    : capacity_(std::max<std::size_t>(capacity, 1)) {
    if (TTF_Init() != 0) {
        spdlog::error("text disabled: {}", TTF_GetError());
        return;
    }
    // Set before the font is read, so that the destructor balances TTF_Init even when the reading
    // fails.
    initialised_ = true;
    regular_ = read_file(fonts.regular);
    if (regular_.empty()) {
        spdlog::error("text disabled: font {} not readable", fonts.regular.string());
        return;
    }
    bold_ = fonts.bold.empty() ? std::vector<char>() : read_file(fonts.bold);
    if (bold_.empty()) {
        // Without a bold face the regular one is emboldened by the rasteriser.
        bold_ = regular_;
        synthetic_bold_ = true;
    }
}

// Fonts are closed before TTF_Quit, and the bytes they read from are members, which go only after
// this body.
TextTextures::~TextTextures() {
    for (Entry& e : entries_) GlTexture::destroy(e.value.texture);
    for (auto& [key, open] : fonts_)
        if (open.font) TTF_CloseFont(open.font);
    if (initialised_) TTF_Quit();
}

// The pointer may be closed by a later call that opens another size, so use it at once and do not
// keep it. It is null when the font could not be opened.
TTF_Font* TextTextures::font(int pixel_size, bool bold) {
    int key = pixel_size * 2 + (bold ? 1 : 0);
    auto it = fonts_.find(key);
    if (it != fonts_.end()) {
        it->second.last_used = ++font_uses_;
        return it->second.font;
    }
    if (fonts_.size() >= kMaxOpenFonts) close_least_recent_font();
    const std::vector<char>& data = bold ? bold_ : regular_;
    // The memory is not copied: SDL_ttf goes on reading from regular_ or bold_ while the font is
    // open, so these must not change after the constructor. The 1 in the next call hands the
    // stream to SDL_ttf to close.
    SDL_RWops* rw = SDL_RWFromConstMem(data.data(), static_cast<int>(data.size()));
    TTF_Font* f = rw ? TTF_OpenFontRW(rw, 1, pixel_size) : nullptr;
    if (!f) spdlog::warn("font at {} px not opened: {}", pixel_size, TTF_GetError());
    // The style sticks to the font object. Bold has its own key, so the regular font opened from
    // the same bytes is not affected.
    if (f && bold && synthetic_bold_) TTF_SetFontStyle(f, TTF_STYLE_BOLD);
    // A failed open is stored as null, so the warning is not repeated for each text of that size
    // while the record lasts.
    fonts_[key] = {f, ++font_uses_};
    return f;
}

// Needs at least one font in the map. A linear search is enough for so few.
void TextTextures::close_least_recent_font() {
    auto oldest = std::min_element(fonts_.begin(), fonts_.end(), [](const auto& a, const auto& b) {
        return a.second.last_used < b.second.last_used;
    });
    if (oldest->second.font) TTF_CloseFont(oldest->second.font);
    fonts_.erase(oldest);
}

TextTexture TextTextures::find(const std::string& text, int pixel_size, bool bold, TextAlign align) {
    pixel_size = std::clamp(pixel_size, 1, kMaxPixelSize);
    bool multi_line = text.find('\n') != std::string::npos;
    // The alignment of a single line changes nothing, so it is set to one value; the same label
    // asked for as Left and as Right then shares one texture.
    Key key{text, pixel_size, bold, multi_line ? align : TextAlign::Center};
    auto it = index_.find(key);
    ++uses_;
    if (it != index_.end()) {
        // splice moves the node without copying it, so the iterators in index_ stay valid.
        entries_.splice(entries_.begin(), entries_, it->second);
        it->second->last_use = uses_;
        return it->second->value;
    }
    if (entries_.size() >= capacity_) evict_oldest();
    // The list takes a copy of the key, because the original is moved into index_ on the next
    // line.
    entries_.push_front({key, render(key), uses_});
    index_.emplace(std::move(key), entries_.begin());
    return entries_.front().value;
}

TextTexture TextTextures::render(const Key& key) {
    if (!ok() || key.text.empty()) return {};
    TTF_Font* f = font(key.pixel_size, key.bold);
    if (!f) return {};
    // The colour is not part of the key: glyphs are rendered white and UiBatch puts the tint in
    // the vertices.
    const SDL_Color white{255, 255, 255, 255};
    SDL_Surface* surface = nullptr;
    if (key.text.find('\n') != std::string::npos) {
        // The font is shared between texts and keeps the last alignment, so it is set before each
        // wrapped rendering.
        TTF_SetFontWrappedAlign(f, wrapped_align(key.align));
        // A wrap width of 0 breaks lines only at the newlines in the text.
        surface = TTF_RenderUTF8_Blended_Wrapped(f, key.text.c_str(), white, 0);
    } else {
        surface = TTF_RenderUTF8_Blended(f, key.text.c_str(), white);
    }
    if (!surface) return {};
    Pixmap pixels = GlTexture::from_surface(surface);
    SDL_FreeSurface(surface);
    if (pixels.width > GlTexture::kMaxSide || pixels.height > GlTexture::kMaxSide) return {};
    TextTexture out;
    out.texture = GlTexture::upload(pixels, false);
    out.size = {static_cast<float>(pixels.width), static_cast<float>(pixels.height)};
    return out;
}

// The list runs from newest to oldest use, so the loop can stop at the first entry newer than the
// mark. With last uses 9, 7, 4 and a mark of 7, the entries 4 and 7 go and 9 stays.
void TextTextures::release_unused_since(std::uint64_t mark) {
    while (!entries_.empty() && entries_.back().last_use <= mark) evict_oldest();
}

// The list must not be empty. The index entry is erased first, because its key is read from the
// node that pop_back destroys.
void TextTextures::evict_oldest() {
    Entry& last = entries_.back();
    GlTexture::destroy(last.value.texture);
    index_.erase(last.key);
    entries_.pop_back();
}

}  // namespace holdout
