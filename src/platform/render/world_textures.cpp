#include "platform/render/world_textures.h"

#include <GLES3/gl3.h>
#include <SDL.h>
#include <SDL_image.h>
#include <spdlog/spdlog.h>

#include <algorithm>

#include "platform/render/gl_texture.h"

namespace holdout {

WorldTextures::WorldTextures(std::filesystem::path data_dir, unsigned white)
    : data_dir_(std::move(data_dir)), white_(white) {}

WorldTextures::~WorldTextures() {
    for (auto& [name, texture] : textures_)
        if (texture != white_) GlTexture::destroy(texture);
}

unsigned WorldTextures::find(std::string_view name) {
    if (name.empty()) return white_;
    std::string key(name);
    auto it = textures_.find(key);
    if (it != textures_.end()) return it->second;
    unsigned texture = load(key);
    textures_.emplace(std::move(key), texture);
    return texture;
}

unsigned WorldTextures::load(const std::string& name) const {
    std::filesystem::path path = data_dir_ / "textures" / (name + ".png");
    SDL_Surface* surface = IMG_Load(path.string().c_str());
    if (!surface) {
        spdlog::warn("texture '{}' not loaded ({}); drawing its colour alone", name, IMG_GetError());
        return white_;
    }
    GLint max_side = GlTexture::kMaxSide;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &max_side);
    int limit = std::min<int>(GlTexture::kMaxSide, max_side);
    bool fits = surface->w <= limit && surface->h <= limit;
    Pixmap pixels = fits ? GlTexture::from_surface(surface) : Pixmap{};
    SDL_FreeSurface(surface);
    if (!fits) {
        spdlog::warn("texture '{}' is larger than {} on a side; drawing its colour alone", name, limit);
        return white_;
    }
    unsigned texture = GlTexture::upload_tiling(pixels);
    if (!texture) {
        spdlog::warn("texture '{}' could not be converted; drawing its colour alone", name);
        return white_;
    }
    return texture;
}

}  // namespace holdout
