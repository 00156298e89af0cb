/*
 * Copies rectangles out of RGBA pictures and keeps pictures by name, each stamped from one counter
 * that removal leaves alone, so a name put back gets a higher version.
 */
#include "platform/engine/picture_book.h"

#include <algorithm>
#include <cstring>

namespace holdout {

Picture cut_picture(const Picture& source, int x, int y, int width, int height) {
    const int left = std::clamp(x, 0, source.width), top = std::clamp(y, 0, source.height);
    // Measured from the unclamped x: on a 100-wide source, x = -10 and width = 30 keep columns 0
    // to 19, not 0 to 29.
    const int right = std::clamp(x + std::max(width, 0), left, source.width);
    const int bottom = std::clamp(y + std::max(height, 0), top, source.height);
    Picture cut;
    if (right == left || bottom == top) return cut;
    cut.width = right - left;
    cut.height = bottom - top;
    cut.rgba.resize(static_cast<size_t>(cut.width) * cut.height * 4);
    const size_t row_bytes = static_cast<size_t>(cut.width) * 4;
    for (int row = 0; row < cut.height; ++row) {
        const size_t from = (static_cast<size_t>(top + row) * source.width + left) * 4;
        std::memcpy(cut.rgba.data() + row * row_bytes, source.rgba.data() + from, row_bytes);
    }
    return cut;
}

void PictureBook::put(const std::string& name, Picture picture) {
    entries_[name] = {std::make_shared<const Picture>(std::move(picture)), next_version_++};
}

void PictureBook::remove(const std::string& name) {
    entries_.erase(name);
}

const PictureBook::Entry* PictureBook::find(const std::string& name) const {
    auto it = entries_.find(name);
    // The pointer survives puts of other names, as a rehash does not move map elements, but not
    // the removal of this one.
    return it == entries_.end() ? nullptr : &it->second;
}

}  // namespace holdout
