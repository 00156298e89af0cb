#include "platform/render/gl_texture.h"

#include <GLES3/gl3.h>
#include <SDL.h>

namespace holdout {

unsigned GlTexture::upload(const Pixmap& pixels, bool mipmaps) {
    if (pixels.width <= 0 || pixels.height <= 0) return 0;
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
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
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    }
    return texture;
}

unsigned GlTexture::upload_tiling(const Pixmap& pixels) {
    unsigned texture = upload(pixels, true);
    if (!texture) return 0;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    // The nearest mip level, filtered within it: trilinear blending costs a software rasteriser
    // a second fetch per pixel for a change that low-contrast surfaces do not show.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
    return texture;
}

void GlTexture::destroy(unsigned texture) {
    if (texture) glDeleteTextures(1, &texture);
}

Pixmap GlTexture::from_surface(SDL_Surface* surface) {
    Pixmap out;
    if (!surface) return out;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba) return out;
    out.width = rgba->w;
    out.height = rgba->h;
    out.rgba.resize(static_cast<size_t>(out.width) * out.height * 4);
    SDL_LockSurface(rgba);
    const auto* src = static_cast<const std::uint8_t*>(rgba->pixels);
    for (int y = 0; y < out.height; ++y) {
        const std::uint8_t* row = src + static_cast<size_t>(y) * rgba->pitch;
        std::uint8_t* dst = &out.rgba[static_cast<size_t>(y) * out.width * 4];
        for (int x = 0; x < out.width * 4; x += 4) {
            // Premultiplied, so filtering at transparent edges does not bleed their hidden colour.
            unsigned a = row[x + 3];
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
