/*
 * Turns PNG or JPEG bytes into RGBA pixels premultiplied by alpha. read_image_header() picks a
 * parser by the leading bytes; the parser checks how the file ends and finds its size, which must
 * then lie between 1 and max_side. decode_image() goes through that check first, and only then has
 * SDL_image decode the bytes as the format found. Failures return nullopt, with the reason written
 * through `why` unless that is null.
 */
#include "platform/services/image_decoder.h"

#include <SDL.h>
#include <SDL_image.h>
#include <fmt/format.h>

#include <algorithm>
#include <cstdint>
#include <mutex>

namespace holdout {

namespace {

// Holds no zero byte, so its length can come from the literal; the end marker below starts with
// zeros and must state its own.
constexpr std::string_view kPngSignature = "\x89PNG\r\n\x1a\n";
// An empty IEND chunk with its checksum: the last twelve bytes of every whole PNG.
constexpr std::string_view kPngEnd{"\0\0\0\0IEND\xae\x42\x60\x82", 12};

// The caller must have checked that `count` bytes exist from `at`. Bytes 01 2C give 1 * 256 + 44 =
// 300; the cast to uint8_t keeps bytes above 7F from being sign-extended.
uint32_t big_endian(std::string_view bytes, size_t at, int count) {
    uint32_t value = 0;
    for (int i = 0; i < count; ++i) value = value << 8 | static_cast<uint8_t>(bytes[at + i]);
    return value;
}

// Always returns false, so a parser can return it directly; functions returning an optional drop
// the false with a comma and give nullopt.
bool fail(std::string* why, std::string text) {
    if (why) *why = std::move(text);
    return false;
}

bool read_png(std::string_view bytes, ImageHeader& header, std::string* why) {
    // Signature, then the IHDR chunk: length 13, type, width, height.
    if (bytes.size() < 24 || bytes.substr(12, 4) != "IHDR") return fail(why, "a PNG without its header");
    if (!bytes.ends_with(kPngEnd)) return fail(why, "a truncated PNG");
    header.format = ImageHeader::Format::Png;
    // Clamped because a stored value above INT32_MAX would turn negative as an int.
    header.width = static_cast<int>(std::min<uint32_t>(big_endian(bytes, 16, 4), INT32_MAX));
    header.height = static_cast<int>(std::min<uint32_t>(big_endian(bytes, 20, 4), INT32_MAX));
    return true;
}

bool is_frame_marker(uint8_t marker) {
    // SOF0 to SOF15, leaving out DHT (C4), JPG (C8) and DAC (CC).
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

// Walks the segments up to the first frame header. A segment is FF, a marker and a two-byte length
// that counts itself but not the marker.
bool read_jpeg(std::string_view bytes, ImageHeader& header, std::string* why) {
    if (bytes.size() < 4 || static_cast<uint8_t>(bytes[bytes.size() - 2]) != 0xFF ||
        static_cast<uint8_t>(bytes[bytes.size() - 1]) != 0xD9)
        return fail(why, "a truncated JPEG");
    size_t at = 2;
    while (at + 4 <= bytes.size()) {
        if (static_cast<uint8_t>(bytes[at]) != 0xFF) return fail(why, "a JPEG with a damaged segment");
        const uint8_t marker = static_cast<uint8_t>(bytes[at + 1]);
        // Steps one byte only, so that the second FF is tried as the start of the marker.
        if (marker == 0xFF) {  // fill byte
            ++at;
            continue;
        }
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {  // no length follows
            at += 2;
            continue;
        }
        if (marker == 0xD9 || marker == 0xDA) break;  // the end, or image data before any frame
        const size_t length = big_endian(bytes, at + 2, 2);
        // A length below 2 could not even cover its own two bytes.
        if (length < 2 || at + 2 + length > bytes.size()) break;
        if (is_frame_marker(marker)) {
            // Seven bytes cover the length, the precision, the height and the width, in that
            // order. With the bounds check above, this keeps the reads up to at + 8 inside the
            // data.
            if (length < 7) break;
            header.format = ImageHeader::Format::Jpeg;
            header.height = static_cast<int>(big_endian(bytes, at + 5, 2));
            header.width = static_cast<int>(big_endian(bytes, at + 7, 2));
            return true;
        }
        at += 2 + length;
    }
    return fail(why, "a JPEG without a frame header");
}

}  // namespace

std::optional<ImageHeader> read_image_header(std::string_view bytes, std::string* why, int max_side) {
    ImageHeader header;
    bool read = false;
    if (bytes.starts_with(kPngSignature))
        read = read_png(bytes, header, why);
    else if (bytes.starts_with("\xFF\xD8\xFF"))
        read = read_jpeg(bytes, header, why);
    else
        return fail(why, "neither a PNG nor a JPEG"), std::nullopt;
    if (!read) return std::nullopt;
    if (header.width <= 0 || header.height <= 0) return fail(why, "an image without pixels"), std::nullopt;
    if (header.width > max_side || header.height > max_side) {
        fail(why,
             fmt::format("{}x{} pixels, larger than {}x{}", header.width, header.height, max_side, max_side));
        return std::nullopt;
    }
    return header;
}

std::optional<Picture> decode_image(std::string_view bytes, std::string* why, int max_side) {
    auto header = read_image_header(bytes, why, max_side);
    if (!header) return std::nullopt;
    // Decodes may run on several threads at once: the loaders' one-time set-up runs before any.
    static std::once_flag loaders_ready;
    std::call_once(loaders_ready, [] { IMG_Init(IMG_INIT_JPG | IMG_INIT_PNG); });
    // The bytes are read in place, not copied, so they must stay alive until the load returns.
    SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    const char* type = header->format == ImageHeader::Format::Png ? "PNG" : "JPG";
    // The 1 has the loader close `source`, whether or not decoding succeeds.
    SDL_Surface* decoded = source ? IMG_LoadTyped_RW(source, 1, type) : nullptr;
    if (!decoded) return fail(why, fmt::format("not decoded: {}", IMG_GetError())), std::nullopt;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(decoded);
    if (!rgba) return fail(why, fmt::format("not converted: {}", SDL_GetError())), std::nullopt;
    // The size limit was checked against the header, so it holds for the pixels only if both sizes
    // agree.
    if (rgba->w != header->width || rgba->h != header->height) {
        SDL_FreeSurface(rgba);
        return fail(why, "decoded to another size than its header gives"), std::nullopt;
    }
    Picture picture;
    picture.width = rgba->w;
    picture.height = rgba->h;
    picture.rgba.resize(static_cast<size_t>(rgba->w) * rgba->h * 4);
    const auto* pixels = static_cast<const uint8_t*>(rgba->pixels);
    for (int y = 0; y < rgba->h; ++y)
        for (int x = 0; x < rgba->w; ++x) {
            // Source rows may be padded, so they are stepped by pitch; the output rows are packed.
            const uint8_t* in = pixels + static_cast<size_t>(y) * rgba->pitch + x * 4;
            uint8_t* out = picture.rgba.data() + (static_cast<size_t>(y) * rgba->w + x) * 4;
            const unsigned alpha = in[3];
            // Adding 127 rounds to the nearest value: 200 at alpha 128 gives 25727 / 255 = 100,
            // and alpha 255 leaves a colour unchanged.
            for (int c = 0; c < 3; ++c) out[c] = static_cast<uint8_t>((in[c] * alpha + 127) / 255);
            out[3] = in[3];
        }
    SDL_FreeSurface(rgba);
    return picture;
}

}  // namespace holdout
