#pragma once
// Interface sprites by name: the plain white texel for "", the built-in shapes ("ui/circle",
// "ui/ring", "ui/rounded"), white fading out going down, up, left or right ("ui/fade_down",
// "ui/fade_up", "ui/fade_left", "ui/fade_right"), and otherwise images/<name>.png under the data
// folder, each loaded once. A missing or unusable file warns once and draws as a plain rect.
// A name held by the picture book, when one is given, is drawn from its pixels instead; a
// picture put there again under the same name is uploaded again.
// Needs a current OpenGL ES 3 context for its whole life.

#include <filesystem>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/engine/picture_book.h"
#include "platform/render/procedural_sprites.h"
#include "platform/render/ui_batch.h"

namespace holdout {

class SpriteTextures {
  public:
    explicit SpriteTextures(std::filesystem::path data_dir);
    SpriteTextures(const SpriteTextures&) = delete;
    SpriteTextures& operator=(const SpriteTextures&) = delete;
    ~SpriteTextures();

    void set_pictures(const PictureBook* pictures) { pictures_ = pictures; }
    const UiSprite& find(const std::string& name);
    unsigned white() const { return white_; }

  private:
    // The shape's texture is uploaded from pixels; the rest of shape says how to draw it.
    void add_built_in(const std::string& name, const Pixmap& pixels, UiSprite shape);
    UiSprite load_file(const std::string& name);
    const UiSprite* find_picture(const std::string& name);

    struct Uploaded {
        std::uint64_t version = 0;
        UiSprite sprite;
    };

    std::filesystem::path data_dir_;
    unsigned white_ = 0;
    UiSprite plain_;
    std::unordered_map<std::string, UiSprite> sprites_;
    std::vector<unsigned> owned_;
    const PictureBook* pictures_ = nullptr;
    std::unordered_map<std::string, Uploaded> pictures_uploaded_;
};

}  // namespace holdout
