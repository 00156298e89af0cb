#pragma once
// Surface textures of the 3D world: every data/textures/<name>.png as one layer of a single
// texture array, repeating and mipmapped, all loaded the first time a mesh asks for any. With
// one array the meshes of a frame never switch textures: a software rasteriser stalls in the
// middle of a frame whose draws switch between several. Layer 0 is plain white, for meshes
// without a texture; a name without a usable file warns once and draws from layer 0, so the
// mesh shows its colour alone. Needs a current OpenGL ES 3 context for its whole life.

#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/render/procedural_sprites.h"

namespace holdout {

class WorldTextures {
  public:
    static constexpr int kWhiteLayer = 0;

    explicit WorldTextures(std::filesystem::path data_dir);
    WorldTextures(const WorldTextures&) = delete;
    WorldTextures& operator=(const WorldTextures&) = delete;
    ~WorldTextures();

    // The layer that draws `name`; loads the array on the first call.
    int layer(std::string_view name);
    // The GL_TEXTURE_2D_ARRAY, 0 until the first layer() call.
    unsigned array() const { return array_; }

    // `pixels` at another size, each texel taken from the nearest one: layers must share a size.
    static Pixmap resized(const Pixmap& pixels, int width, int height);

  private:
    void load_all();

    std::filesystem::path data_dir_;
    bool loaded_ = false;
    unsigned array_ = 0;
    std::unordered_map<std::string, int> layers_;  // a missing name is kept at the white layer
};

}  // namespace holdout
