/*
 * Fills the world's texture array from a folder of PNG files and maps each file's name to its
 * layer number. The first lookup runs the whole load: the files are listed in sorted order,
 * decoded, brought to the size of the first one accepted, and uploaded together. Later lookups
 * consult only the map, so a file added to the folder afterwards is not seen. Slot 0 is reserved
 * before the files are read and filled after them, since its size comes from theirs.
 */
#include "platform/render/world_textures.h"

#include <GLES3/gl3.h>
#include <SDL.h>
#include <SDL_image.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <cstring>
#include <system_error>
#include <vector>

#include "platform/render/gl_texture.h"

namespace holdout {
namespace {

// Files in name order, so that a name keeps its layer from run to run.
std::vector<std::filesystem::path> texture_files(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    // With an error code, a folder that is missing or cannot be opened gives an empty list instead
    // of an exception.
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
        if (entry.is_regular_file(ec) && entry.path().extension() == ".png") files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

// An empty pixmap stands for failure, which load_all() recognises by its zero size and skips
// without using up a layer number.
Pixmap read_png(const std::filesystem::path& path, int limit) {
    SDL_Surface* surface = IMG_Load(path.string().c_str());
    if (!surface) {
        spdlog::warn("texture '{}' not loaded ({}); drawing its colour alone", path.stem().string(),
                     IMG_GetError());
        return {};
    }
    bool fits = surface->w <= limit && surface->h <= limit;
    Pixmap pixels = fits ? GlTexture::from_surface(surface) : Pixmap{};
    SDL_FreeSurface(surface);
    if (!fits)
        spdlog::warn("texture '{}' is larger than {} on a side; drawing its colour alone",
                     path.stem().string(), limit);
    return pixels;
}

Pixmap white_layer(int width, int height) {
    Pixmap white;
    white.width = width;
    white.height = height;
    white.rgba.assign(static_cast<std::size_t>(width) * height * 4, 255);
    return white;
}

}  // namespace

WorldTextures::WorldTextures(std::filesystem::path data_dir) : data_dir_(std::move(data_dir)) {}

WorldTextures::~WorldTextures() {
    GlTexture::destroy(array_);
}

int WorldTextures::layer(std::string_view name) {
    // Comes before the test for an empty name, so that even a mesh without a texture finds the
    // array created after its first call.
    if (!loaded_) load_all();
    if (name.empty()) return kWhiteLayer;
    auto it = layers_.find(std::string(name));
    if (it != layers_.end()) return it->second;
    spdlog::warn("texture '{}' not found among the world's textures; drawing its colour alone", name);
    layers_.emplace(std::string(name), kWhiteLayer);
    return kWhiteLayer;
}

void WorldTextures::load_all() {
    // Set before the work, so a load that finds no files or fails to upload is not tried again at
    // each lookup.
    loaded_ = true;
    GLint max_side = GlTexture::kMaxSide;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &max_side);
    const int limit = std::min<int>(GlTexture::kMaxSide, max_side);
    // The placeholder keeps index and layer number equal: the first accepted file gets 1.
    std::vector<Pixmap> layers(1);  // the white layer, once the size is known
    for (const std::filesystem::path& file : texture_files(data_dir_ / "textures")) {
        Pixmap pixels = read_png(file, limit);
        if (pixels.width <= 0 || pixels.height <= 0) continue;
        // The first file is compared with itself and so keeps its size. The reference must not be
        // used after the push_back below, which may move the elements.
        const Pixmap& first = layers.size() > 1 ? layers[1] : pixels;
        if (pixels.width != first.width || pixels.height != first.height) {
            spdlog::warn("texture '{}' is {} x {}, the others {} x {}; scaled to theirs",
                         file.stem().string(), pixels.width, pixels.height, first.width, first.height);
            pixels = resized(pixels, first.width, first.height);
        }
        // The size before the push_back is the index this pixmap is about to take.
        layers_.emplace(file.stem().string(), static_cast<int>(layers.size()));
        layers.push_back(std::move(pixels));
    }
    layers[kWhiteLayer] =
        layers.size() > 1 ? white_layer(layers[1].width, layers[1].height) : white_layer(1, 1);
    array_ = GlTexture::upload_tiling_array(layers);
    if (!array_) spdlog::warn("the world's textures could not be uploaded; meshes show their colours alone");
}

// Integer division rounds down, so the source index stays below the source size: 4 texels to 2
// takes 0 and 2, and 2 to 4 takes 0, 0, 1, 1. A source or target without area gives an empty
// pixmap.
Pixmap WorldTextures::resized(const Pixmap& pixels, int width, int height) {
    Pixmap out;
    if (pixels.width <= 0 || pixels.height <= 0 || width <= 0 || height <= 0) return out;
    out.width = width;
    out.height = height;
    out.rgba.resize(static_cast<std::size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y) {
        int from_y = y * pixels.height / height;
        for (int x = 0; x < width; ++x) {
            int from_x = x * pixels.width / width;
            std::memcpy(&out.rgba[(static_cast<std::size_t>(y) * width + x) * 4],
                        &pixels.rgba[(static_cast<std::size_t>(from_y) * pixels.width + from_x) * 4], 4);
        }
    }
    return out;
}

}  // namespace holdout
