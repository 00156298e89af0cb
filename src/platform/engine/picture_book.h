#pragma once
// Pictures made at run time (downloads, atlas cuts), kept as pixels by name so that they work
// headless too. An interface Image shows one by naming it as its sprite; a renderer uploads a
// picture when it first meets its name and again whenever the picture is replaced.

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace holdout {

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // premultiplied, width * height * 4, top row first
};

// The part of `source` inside the rectangle from (x, y), top-left origin; cut to the picture's
// bounds, so a rectangle that misses it gives an empty picture.
Picture cut_picture(const Picture& source, int x, int y, int width, int height);

class PictureBook {
  public:
    struct Entry {
        std::shared_ptr<const Picture> picture;
        std::uint64_t version = 0;  // grows with every put, across all names
    };

    void put(const std::string& name, Picture picture);
    void remove(const std::string& name);
    // Null when no picture has that name.
    const Entry* find(const std::string& name) const;
    size_t size() const { return entries_.size(); }

  private:
    std::unordered_map<std::string, Entry> entries_;
    std::uint64_t next_version_ = 1;
};

}  // namespace holdout
