#pragma once
// Pictures from downloaded bytes. Only PNG and JPEG are taken, known by their first bytes, and
// only when the header gives a size within the limit and the file ends as a whole file does:
// everything is checked before the decoder sees a byte.

#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/picture_book.h"

namespace holdout {

struct ImageHeader {
    enum class Format { Png, Jpeg };
    Format format = Format::Png;
    int width = 0;
    int height = 0;
};

inline constexpr int kMaxImageSide = 2048;  // pixels, either side

// The format and size of a whole PNG or JPEG; nullopt with `why` for anything else.
std::optional<ImageHeader> read_image_header(std::string_view bytes, std::string* why,
                                             int max_side = kMaxImageSide);
// Decodes what read_image_header() accepts; nullopt with `why` otherwise. Safe to call from
// several threads at once.
std::optional<Picture> decode_image(std::string_view bytes, std::string* why, int max_side = kMaxImageSide);

}  // namespace holdout
