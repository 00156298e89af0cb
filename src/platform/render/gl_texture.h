#pragma once
// Moving pixels into OpenGL ES textures. Needs a current context.

#include "platform/render/procedural_sprites.h"

struct SDL_Surface;

namespace holdout {

struct GlTexture {
    // Largest side accepted from an image file; bigger ones are refused rather than uploaded.
    static constexpr int kMaxSide = 4096;

    // Returns the texture name, or 0 when the pixmap is empty.
    static unsigned upload(const Pixmap& pixels, bool mipmaps);
    // A surface texture that repeats across a mesh, mipmapped so that it does not shimmer far off.
    static unsigned upload_tiling(const Pixmap& pixels);
    static void destroy(unsigned texture);
    // Any SDL surface as premultiplied RGBA rows, top row first.
    static Pixmap from_surface(SDL_Surface* surface);
};

}  // namespace holdout
