/*
 * Resolves a sprite name to a texture and the way to draw it. The constructor fills sprites_ with
 * the built-in names; find() asks the picture book first, then sprites_, and goes to load_file
 * only for a name it has not stored yet. Textures behind sprites_ are owned through owned_,
 * because several sprites share the white texel, while pictures from the book are owned by their
 * records in pictures_uploaded_. The destructor releases both groups.
 */
#include "platform/render/sprite_textures.h"

#include <GLES3/gl3.h>
#include <SDL.h>
#include <SDL_image.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <utility>

#include "platform/render/gl_texture.h"

namespace holdout {
namespace {

constexpr float kRoundedCornerReference = 12.f;  // corner radius on screen, reference pixels

}  // namespace

SpriteTextures::SpriteTextures(std::filesystem::path data_dir) : data_dir_(std::move(data_dir)) {
    IMG_Init(IMG_INIT_PNG);
    Pixmap white;
    white.width = white.height = 1;
    white.rgba = {255, 255, 255, 255};
    white_ = GlTexture::upload(white, false);
    owned_.push_back(white_);
    plain_.texture = white_;
    sprites_[""] = plain_;

    constexpr int kRoundSize = 128;
    constexpr float kRingThickness = 0.2f;
    // The radii given to UiBatch must come from the same size as the pixels; a positive
    // round_outer is what makes it draw a polygon instead of the whole rect.
    const float clear_beyond = ProceduralSprites::round_clear_beyond(kRoundSize);
    add_built_in("ui/circle", ProceduralSprites::disc(kRoundSize),
                 {.plain_centre = white_,
                  .round_outer = clear_beyond,
                  .round_plain = ProceduralSprites::disc_plain_within(kRoundSize)});
    add_built_in("ui/ring", ProceduralSprites::ring(kRoundSize, kRingThickness),
                 {.round_outer = clear_beyond,
                  .round_inner = ProceduralSprites::ring_clear_within(kRoundSize, kRingThickness)});
    constexpr int kSize = ProceduralSprites::kRoundedSize, kRadius = ProceduralSprites::kRoundedRadius;
    // The corner is described twice: slice_border is its size on screen, slice_uv its share of the
    // texture. The cast avoids an integer division, which would give 0 for a radius smaller than
    // the size.
    add_built_in("ui/rounded", ProceduralSprites::rounded_rect(kSize, kRadius),
                 {.slice_border = kRoundedCornerReference,
                  .slice_uv = static_cast<float>(kRadius) / kSize,
                  .plain_centre = white_});
    // A linear fade needs no texture: vertex alpha gives the same ramp without a fetch per pixel,
    // which matters for the full-screen glows of the menus.
    using Fade = UiSprite::Fade;
    for (auto [name, fade] :
         {std::pair{"ui/fade_down", Fade::Down}, std::pair{"ui/fade_up", Fade::Up},
          std::pair{"ui/fade_left", Fade::Left}, std::pair{"ui/fade_right", Fade::Right}}) {
        // The copy keeps the white texture's id, which owned_ already holds, so it is not added
        // again.
        UiSprite faded = plain_;
        faded.fade = fade;
        sprites_[name] = faded;
    }
}

SpriteTextures::~SpriteTextures() {
    for (unsigned t : owned_) GlTexture::destroy(t);
    for (auto& [name, uploaded] : pictures_uploaded_) GlTexture::destroy(uploaded.sprite.texture);
    IMG_Quit();
}

void SpriteTextures::add_built_in(const std::string& name, const Pixmap& pixels, UiSprite shape) {
    shape.texture = GlTexture::upload(pixels, false);
    owned_.push_back(shape.texture);
    sprites_[name] = shape;
}

// The reference stays valid as the maps grow, since unordered_map does not move its elements. A
// picture's sprite can still change in place when its version does.
const UiSprite& SpriteTextures::find(const std::string& name) {
    if (const UiSprite* picture = find_picture(name)) return *picture;
    auto it = sprites_.find(name);
    if (it != sprites_.end()) return it->second;
    // A plain fallback is stored like a loaded sprite, so a bad file is not tried again.
    return sprites_.emplace(name, load_file(name)).first->second;
}

// Null sends find() on to the sprites by name.
const UiSprite* SpriteTextures::find_picture(const std::string& name) {
    const PictureBook::Entry* entry = pictures_ ? pictures_->find(name) : nullptr;
    if (!entry || entry->picture->width <= 0) return nullptr;
    // A first look-up creates a record with version 0, so a picture with another version counts as
    // new.
    Uploaded& uploaded = pictures_uploaded_[name];
    if (uploaded.version != entry->version) {
        // Ids copied from this sprite earlier must not be drawn after this point.
        if (uploaded.sprite.texture) GlTexture::destroy(uploaded.sprite.texture);
        Pixmap pixels{entry->picture->width, entry->picture->height, entry->picture->rgba};
        // The version is stored even if the upload gives 0, so a failing picture is not uploaded
        // again until it changes.
        uploaded = {entry->version, {GlTexture::upload(pixels, true), 0.f, 0.f}};
    }
    return uploaded.sprite.texture ? &uploaded.sprite : nullptr;
}

UiSprite SpriteTextures::load_file(const std::string& name) {
    std::filesystem::path path = data_dir_ / "images" / (name + ".png");
    SDL_Surface* surface = IMG_Load(path.string().c_str());
    if (!surface) {
        spdlog::warn("sprite '{}' not loaded ({}); drawing a plain rect", name, IMG_GetError());
        return plain_;
    }
    // Starts at our own limit, so the minimum below still holds if the query leaves the variable
    // untouched.
    GLint max_side = GlTexture::kMaxSide;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &max_side);
    int limit = std::min<int>(GlTexture::kMaxSide, max_side);
    if (surface->w > limit || surface->h > limit) {
        spdlog::warn("sprite '{}' is {}x{}, larger than {}; drawing a plain rect", name, surface->w,
                     surface->h, limit);
        SDL_FreeSurface(surface);
        return plain_;
    }
    Pixmap pixels = GlTexture::from_surface(surface);
    SDL_FreeSurface(surface);
    unsigned texture = GlTexture::upload(pixels, true);
    if (!texture) {
        spdlog::warn("sprite '{}' could not be converted; drawing a plain rect", name);
        return plain_;
    }
    // Only a texture made here is recorded. The fallbacks return the white one, which would
    // otherwise be destroyed twice.
    owned_.push_back(texture);
    return {texture, 0.f, 0.f};
}

}  // namespace holdout
