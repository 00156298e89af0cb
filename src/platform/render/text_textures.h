#pragma once
// Texts rendered into textures, kept by (text, pixel size, bold) with a least-recently-used cap,
// so an unchanged label costs nothing per frame. Fonts are opened per pixel size from a copy of
// the font file held in memory, and only the few sizes used last are kept open. Needs a current
// OpenGL ES 3 context for its whole life.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <list>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/engine/draw_list.h"
#include "platform/engine/math.h"

typedef struct _TTF_Font TTF_Font;

namespace holdout {

struct TextTexture {
    unsigned texture = 0;  // 0 when there is nothing to draw
    Vec2 size;             // pixels
};

struct FontFiles {
    std::filesystem::path regular;
    std::filesystem::path bold;  // may be missing: the regular face is then emboldened
};

// The font the build names (HOLDOUT_FONT_FILE).
std::filesystem::path built_in_font_file();
// `built_in` when it is there, else its copy under `data_dir`/fonts, else the sans-serif face that
// fontconfig picks from the system's fonts. Without any, nullopt and `error` names the missing file.
std::optional<FontFiles> find_font_files(const std::filesystem::path& built_in,
                                         const std::filesystem::path& data_dir, std::string* error);

class TextTextures {
  public:
    static constexpr std::size_t kDefaultCapacity = 512;

    explicit TextTextures(const FontFiles& fonts, std::size_t capacity = kDefaultCapacity);
    TextTextures(const TextTextures&) = delete;
    TextTextures& operator=(const TextTextures&) = delete;
    ~TextTextures();

    bool ok() const { return !regular_.empty(); }
    // Returns a copy: a later find() may evict the entry. The alignment only matters for texts
    // of several lines ("\n"), whose lines are aligned with each other inside the texture.
    TextTexture find(const std::string& text, int pixel_size, bool bold, TextAlign align = TextAlign::Center);
    std::size_t size() const { return entries_.size(); }
    // A mark taken now, and the release of every text not asked for since one was taken: once a
    // new scene has drawn its first frames, the texts only the old one showed can go.
    std::uint64_t use_mark() const { return uses_; }
    void release_unused_since(std::uint64_t mark);

  private:
    struct Key {
        std::string text;
        int pixel_size = 0;
        bool bold = false;
        TextAlign align = TextAlign::Center;
        friend bool operator==(const Key&, const Key&) = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& k) const;
    };
    struct Entry {
        Key key;
        TextTexture value;
        std::uint64_t last_use = 0;
    };

    TTF_Font* font(int pixel_size, bool bold);
    void close_least_recent_font();
    TextTexture render(const Key& key);
    void evict_oldest();

    bool initialised_ = false;
    std::vector<char> regular_, bold_;
    bool synthetic_bold_ = false;
    struct OpenFont {
        TTF_Font* font = nullptr;
        std::uint64_t last_used = 0;
    };
    std::unordered_map<int, OpenFont> fonts_;  // key: pixel size * 2 + bold
    std::uint64_t font_uses_ = 0;
    std::size_t capacity_;
    std::uint64_t uses_ = 0;
    std::list<Entry> entries_;  // most recently used first
    std::unordered_map<Key, std::list<Entry>::iterator, KeyHash> index_;
};

}  // namespace holdout
