#include "platform/render/text_textures.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <fstream>
#include <functional>

#include "platform/render/gl_texture.h"

namespace holdout {
namespace {

constexpr int kMaxPixelSize = 512;
// Animated sizes could open a font per frame; past this many the open fonts are dropped.
constexpr std::size_t kMaxOpenFonts = 48;

std::vector<char> read_file(const std::filesystem::path& path) {
    std::error_code ec;
    auto size = std::filesystem::file_size(path, ec);
    std::ifstream in(path, std::ios::binary);
    if (ec || !in) return {};
    std::vector<char> data(static_cast<std::size_t>(size));
    if (!in.read(data.data(), static_cast<std::streamsize>(data.size()))) return {};
    return data;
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

std::size_t TextTextures::KeyHash::operator()(const Key& k) const {
    std::size_t h = std::hash<std::string>{}(k.text);
    std::size_t extra =
        static_cast<std::size_t>(k.pixel_size) * 8 + (k.bold ? 4 : 0) + static_cast<std::size_t>(k.align);
    return h ^ (extra * 0x9e3779b97f4a7c15ull);
}

TextTextures::TextTextures(const std::filesystem::path& regular_font, const std::filesystem::path& bold_font,
                           std::size_t capacity)
    : capacity_(std::max<std::size_t>(capacity, 1)) {
    if (TTF_Init() != 0) {
        spdlog::error("text disabled: {}", TTF_GetError());
        return;
    }
    initialised_ = true;
    regular_ = read_file(regular_font);
    if (regular_.empty()) {
        spdlog::error("text disabled: font {} not readable", regular_font.string());
        return;
    }
    bold_ = read_file(bold_font);
    if (bold_.empty()) {
        // Without a bold face the regular one is emboldened by the rasteriser.
        bold_ = regular_;
        synthetic_bold_ = true;
    }
}

TextTextures::~TextTextures() {
    for (Entry& e : entries_) GlTexture::destroy(e.value.texture);
    for (auto& [key, f] : fonts_)
        if (f) TTF_CloseFont(f);
    if (initialised_) TTF_Quit();
}

TTF_Font* TextTextures::font(int pixel_size, bool bold) {
    int key = pixel_size * 2 + (bold ? 1 : 0);
    auto it = fonts_.find(key);
    if (it != fonts_.end()) return it->second;
    if (fonts_.size() >= kMaxOpenFonts) {
        for (auto& [k, open] : fonts_)
            if (open) TTF_CloseFont(open);
        fonts_.clear();
    }
    const std::vector<char>& data = bold ? bold_ : regular_;
    SDL_RWops* rw = SDL_RWFromConstMem(data.data(), static_cast<int>(data.size()));
    TTF_Font* f = rw ? TTF_OpenFontRW(rw, 1, pixel_size) : nullptr;
    if (!f) spdlog::warn("font at {} px not opened: {}", pixel_size, TTF_GetError());
    if (f && bold && synthetic_bold_) TTF_SetFontStyle(f, TTF_STYLE_BOLD);
    fonts_[key] = f;
    return f;
}

TextTexture TextTextures::find(const std::string& text, int pixel_size, bool bold, TextAlign align) {
    pixel_size = std::clamp(pixel_size, 1, kMaxPixelSize);
    bool multi_line = text.find('\n') != std::string::npos;
    Key key{text, pixel_size, bold, multi_line ? align : TextAlign::Center};
    auto it = index_.find(key);
    if (it != index_.end()) {
        entries_.splice(entries_.begin(), entries_, it->second);
        return it->second->value;
    }
    if (entries_.size() >= capacity_) evict_oldest();
    entries_.push_front({key, render(key)});
    index_.emplace(std::move(key), entries_.begin());
    return entries_.front().value;
}

TextTexture TextTextures::render(const Key& key) {
    if (!ok() || key.text.empty()) return {};
    TTF_Font* f = font(key.pixel_size, key.bold);
    if (!f) return {};
    const SDL_Color white{255, 255, 255, 255};
    SDL_Surface* surface = nullptr;
    if (key.text.find('\n') != std::string::npos) {
        TTF_SetFontWrappedAlign(f, wrapped_align(key.align));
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

void TextTextures::evict_oldest() {
    Entry& last = entries_.back();
    GlTexture::destroy(last.value.texture);
    index_.erase(last.key);
    entries_.pop_back();
}

}  // namespace holdout
