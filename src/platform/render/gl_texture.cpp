/*
 * Converts images to tightly packed RGBA bytes and puts them into GL textures. from_surface()
 * produces the premultiplied pixels, upload() makes a single edge-clamped texture, and
 * upload_tiling_array() makes a repeating layered one whose smaller levels come from half_size()
 * on the CPU. mip_levels() and half_size() must shrink a side by the same rule, since one sizes
 * the storage that the other fills. Both uploads leave the new texture bound on the active unit
 * and return a name to be released with destroy().
 */
#include "platform/render/gl_texture.h"

#include <GLES3/gl3.h>
#include <SDL.h>

#include <algorithm>

namespace holdout {

unsigned GlTexture::upload(const Pixmap& pixels, bool mipmaps) {
    if (pixels.width <= 0 || pixels.height <= 0) return 0;
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    // Rows are width * 4 bytes, so they meet this alignment at any width without padding: 3 pixels
    // take 12 bytes.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, pixels.width, pixels.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 pixels.rgba.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    if (mipmaps) {
        glGenerateMipmap(GL_TEXTURE_2D);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    } else {
        // This must be set explicitly, because GL's default minifying filter reads mip levels, and
        // a texture without them would be incomplete.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    }
    return texture;
}

unsigned GlTexture::upload_tiling_array(const std::vector<Pixmap>& layers) {
    if (layers.empty() || layers[0].width <= 0 || layers[0].height <= 0) return 0;
    const int w = layers[0].width, h = layers[0].height;
    // The layers of an array texture share one size, so a mismatch is turned away before any GL
    // object exists.
    for (const Pixmap& layer : layers)
        if (layer.width != w || layer.height != h) return 0;
    const auto depth = static_cast<GLsizei>(layers.size());
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D_ARRAY, texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    // This storage is immutable: the level count cannot grow later, so it has to match the number
    // of passes the loop below makes.
    glTexStorage3D(GL_TEXTURE_2D_ARRAY, mip_levels(w, h), GL_RGBA8, w, h, depth);
    // The smaller levels are made here rather than by glGenerateMipmap: a software rasteriser
    // makes them by drawing into the texture, and then stalls at the first draw that samples it
    // in every frame after.
    std::vector<Pixmap> level = layers;
    // Each pass uploads one mip level for all layers, then halves the working copies. An 8 x 2
    // texture goes through 8 x 2, 4 x 1, 2 x 1 and 1 x 1, the four levels mip_levels() gives.
    for (int index = 0;; ++index) {
        for (GLsizei i = 0; i < depth; ++i)
            glTexSubImage3D(GL_TEXTURE_2D_ARRAY, index, 0, 0, i, level[0].width, level[0].height, 1, GL_RGBA,
                            GL_UNSIGNED_BYTE, level[i].rgba.data());
        if (level[0].width == 1 && level[0].height == 1) break;
        for (Pixmap& pixels : level) pixels = half_size(pixels);
    }
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // The nearest mip level, filtered within it: trilinear blending costs a software rasteriser
    // a second fetch per pixel for a change that low-contrast surfaces do not show.
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
    return texture;
}

// The longer side decides, with halves rounded down as in half_size(): 5 goes to 2 and then 1,
// giving 3 levels.
int GlTexture::mip_levels(int width, int height) {
    int levels = 1;
    for (int side = std::max(width, height); side > 1; side /= 2) ++levels;
    return levels;
}

Pixmap GlTexture::half_size(const Pixmap& pixels) {
    Pixmap out;
    out.width = std::max(pixels.width / 2, 1);
    out.height = std::max(pixels.height / 2, 1);
    out.rgba.resize(static_cast<std::size_t>(out.width) * out.height * 4);
    // The clamp matters when a side is already 1: the second sample would fall outside, so the
    // edge texel is counted twice instead.
    auto at = [&](int x, int y, int c) {
        x = std::min(x, pixels.width - 1);
        y = std::min(y, pixels.height - 1);
        return static_cast<unsigned>(pixels.rgba[(static_cast<std::size_t>(y) * pixels.width + x) * 4 + c]);
    };
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x)
            for (int c = 0; c < 4; ++c) {
                unsigned sum = at(2 * x, 2 * y, c) + at(2 * x + 1, 2 * y, c) + at(2 * x, 2 * y + 1, c) +
                               at(2 * x + 1, 2 * y + 1, c);
                // Adding 2 rounds the mean to nearest: a sum of 10 gives 3 rather than 2, and four
                // texels of 255 stay 255.
                out.rgba[(static_cast<std::size_t>(y) * out.width + x) * 4 + c] =
                    static_cast<std::uint8_t>((sum + 2) / 4);
            }
    return out;
}

void GlTexture::destroy(unsigned texture) {
    if (texture) glDeleteTextures(1, &texture);
}

// A null surface or a failed conversion gives an empty pixmap, which upload() turns into texture
// 0. Only the converted copy is freed; the caller's surface is left alone.
Pixmap GlTexture::from_surface(SDL_Surface* surface) {
    Pixmap out;
    if (!surface) return out;
    // RGBA32 means the bytes lie in R, G, B, A order on either endianness, which the alpha index
    // below and GL_RGBA uploads both rely on.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba) return out;
    out.width = rgba->w;
    out.height = rgba->h;
    out.rgba.resize(static_cast<size_t>(out.width) * out.height * 4);
    SDL_LockSurface(rgba);
    const auto* src = static_cast<const std::uint8_t*>(rgba->pixels);
    for (int y = 0; y < out.height; ++y) {
        // SDL may pad its rows, so the source steps by pitch while the output stays packed.
        const std::uint8_t* row = src + static_cast<size_t>(y) * rgba->pitch;
        std::uint8_t* dst = &out.rgba[static_cast<size_t>(y) * out.width * 4];
        for (int x = 0; x < out.width * 4; x += 4) {
            // Premultiplied, so filtering at transparent edges does not bleed their hidden colour.
            unsigned a = row[x + 3];
            // Adding 127 rounds to nearest: 100 at alpha 130 is 50.98 and becomes 51, where plain
            // division would give 50.
            dst[x + 0] = static_cast<std::uint8_t>((row[x + 0] * a + 127) / 255);
            dst[x + 1] = static_cast<std::uint8_t>((row[x + 1] * a + 127) / 255);
            dst[x + 2] = static_cast<std::uint8_t>((row[x + 2] * a + 127) / 255);
            dst[x + 3] = static_cast<std::uint8_t>(a);
        }
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return out;
}

}  // namespace holdout
