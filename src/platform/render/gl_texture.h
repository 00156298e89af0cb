#pragma once
// Moving pixels into OpenGL ES textures. Needs a current context.

#include <vector>

#include "platform/render/procedural_sprites.h"

struct SDL_Surface;

namespace holdout {

struct GlTexture {
    // Largest side accepted from an image file; bigger ones are refused rather than uploaded.
    static constexpr int kMaxSide = 4096;

    // Returns the texture name, or 0 when the pixmap is empty.
    static unsigned upload(const Pixmap& pixels, bool mipmaps);
    // Surface textures that repeat across a mesh, mipmapped so that they do not shimmer far off,
    // as one GL_TEXTURE_2D_ARRAY with a layer per pixmap; 0 unless all share one size.
    static unsigned upload_tiling_array(const std::vector<Pixmap>& layers);
    static void destroy(unsigned texture);
    // Mip levels down to 1 x 1, and one level from the one above: each texel the mean of four.
    static int mip_levels(int width, int height);
    static Pixmap half_size(const Pixmap& pixels);
    // Any SDL surface as premultiplied RGBA rows, top row first.
    static Pixmap from_surface(SDL_Surface* surface);
};

}  // namespace holdout
