#pragma once
// Surface textures of the 3D world by name: data/textures/<name>.png, loaded the first time a
// mesh asks for it and kept, repeating and mipmapped. A missing or unusable file warns once and
// draws as the plain white texel, so the mesh shows its colour alone. Needs a current OpenGL
// ES 3 context for its whole life.

#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>

namespace holdout {

class WorldTextures {
  public:
    // `white` is a 1 x 1 white texture owned by the caller, drawn for meshes without a texture.
    WorldTextures(std::filesystem::path data_dir, unsigned white);
    WorldTextures(const WorldTextures&) = delete;
    WorldTextures& operator=(const WorldTextures&) = delete;
    ~WorldTextures();

    unsigned find(std::string_view name);
    unsigned white() const { return white_; }

  private:
    unsigned load(const std::string& name) const;

    std::filesystem::path data_dir_;
    unsigned white_ = 0;
    std::unordered_map<std::string, unsigned> textures_;
};

}  // namespace holdout
