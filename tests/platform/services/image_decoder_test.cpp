// Downloaded pictures: only whole PNGs and JPEGs of a bounded size reach the decoder, and what
// it decodes is premultiplied pixels that work without a window.

#include "platform/services/image_decoder.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "platform/services/background_image_decode.h"
#include "platform/services/curl_web_client.h"
#include "web_test_server.h"

namespace holdout::test {
namespace {

// Runs image bytes through the header check, the decoder, the background decode and the picture
// book, and checks what each gives back. The PNGs and JPEGs built by hand hold no pixels and go
// only to read_image_header, while encoded() makes real files for the tests that decode. The
// download test joins the parts: bytes fetched by CurlWebClient go on to decode_image. The switch
// for decoding in the frame is static, so the test that sets it also puts it back.
std::string be32(uint32_t v) {
    return {static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8),
            static_cast<char>(v)};
}

// The closing chunk is 4 bytes of length, 4 of name and 4 of checksum. The count of 12 is needed
// because the text starts with zero bytes, where a plain C string would end.
const std::string kPngEnd("\0\0\0\0IEND\xae\x42\x60\x82", 12);

// A PNG's signature and header chunk; the pixels are never looked at before the size is.
std::string png(uint32_t width, uint32_t height, bool whole = true) {
    std::string bytes = "\x89PNG\r\n\x1a\n";
    // The length 13 is 4 bytes of width, 4 of height and the 5 that follow. The checksum is left
    // at zero and the header is still accepted, so these cases do not depend on it.
    bytes += be32(13) + "IHDR" + be32(width) + be32(height) + std::string("\x08\x06\0\0\0", 5) + be32(0);
    return whole ? bytes + kPngEnd : bytes;
}

// SOI, a JFIF segment, then a baseline frame header, then EOI when whole.
std::string jpeg(uint16_t width, uint16_t height, bool whole = true, bool with_frame = true) {
    std::string bytes = "\xFF\xD8";
    bytes += std::string("\xFF\xE0\x00\x10JFIF\0\x01\x01\0\0\x01\0\x01\0\0", 18);
    if (with_frame) {
        // The segment length 0x11 is 17: 2 for the length itself, 1 for the precision, 4 for the
        // size and 10 for the components added below.
        bytes += std::string("\xFF\xC0\x00\x11\x08", 5);
        // A JPEG frame header gives the height before the width, each with its high byte first, so
        // a width of 640 is written as 2 and 128.
        bytes += {static_cast<char>(height >> 8), static_cast<char>(height), static_cast<char>(width >> 8),
                  static_cast<char>(width)};
        bytes += std::string("\x03\x01\x22\0\x02\x11\x01\x03\x11\x01", 10);
    }
    return whole ? bytes + "\xFF\xD9" : bytes;
}

// The bytes are a std::string and not a C string because the built headers contain zeros.
struct HeaderCase {
    const char* name;
    std::string bytes;
    bool accepted;
    const char* why;  // part of the refusal
};

TEST(ImageHeader, OnlyWholeBoundedPngsAndJpegsAreAccepted) {
    // The limit is tested from both sides, 2048 against 2049. The width 0xFFFFFFFF does not fit a
    // signed 32-bit int, so it must not turn negative and pass as small. Cutting a PNG to 20 bytes
    // leaves 8 of signature, 8 of chunk start and the width, with the height missing.
    const HeaderCase cases[] = {
        {"small png", png(64, 32), true, ""},
        {"png at the limit", png(2048, 2048), true, ""},
        {"png one pixel too wide", png(2049, 1), false, "2049x1 pixels, larger than 2048x2048"},
        {"huge png", png(5000, 5000), false, "5000x5000 pixels"},
        {"png beyond any int", png(0xFFFFFFFF, 1), false, "larger than"},
        {"png without pixels", png(0, 10), false, "without pixels"},
        {"truncated png", png(64, 32, false), false, "truncated PNG"},
        {"png cut inside its header", png(64, 32).substr(0, 20), false, "PNG without its header"},
        {"jpeg", jpeg(640, 480), true, ""},
        {"jpeg too tall", jpeg(100, 3000), false, "100x3000 pixels"},
        {"truncated jpeg", jpeg(640, 480, false), false, "truncated JPEG"},
        {"jpeg without a frame", jpeg(640, 480, true, false), false, "without a frame header"},
        {"html", "<!DOCTYPE html><html><body>Not found</body></html>", false, "neither a PNG nor a JPEG"},
        {"gif", "GIF89a\x01\0\x01\0", false, "neither a PNG nor a JPEG"},
        {"nothing", "", false, "neither a PNG nor a JPEG"},
    };
    for (const HeaderCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::string why;
        auto header = read_image_header(c.bytes, &why);
        EXPECT_EQ(header.has_value(), c.accepted) << why;
        if (!c.accepted) {
            EXPECT_NE(why.find(c.why), std::string::npos) << why;
        }
    }
    // The reason may be null when the caller does not want it. The sides differ, so a swapped
    // width and height would show.
    auto header = read_image_header(jpeg(640, 480), nullptr);
    ASSERT_TRUE(header);
    EXPECT_EQ(header->format, ImageHeader::Format::Jpeg);
    EXPECT_EQ(header->width, 640);
    EXPECT_EQ(header->height, 480);
}

// A real file, as SDL_image writes it: 4 x 3 pixels of half-transparent red.
std::string encoded(bool as_png) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 4, 3, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 255, 0, 0, 128));
    // Room for the encoder to write into; it is far more than twelve pixels need and is cut to the
    // written size below.
    std::string bytes(64 * 1024, '\0');
    SDL_RWops* out = SDL_RWFromMem(bytes.data(), static_cast<int>(bytes.size()));
    // The zero passed to both savers leaves the stream open, because its position is still needed
    // afterwards.
    if (as_png)
        IMG_SavePNG_RW(surface, out, 0);
    else
        IMG_SaveJPG_RW(surface, out, 0, 95);
    // The position is the number of bytes written, and it has to be read before the stream is
    // closed.
    bytes.resize(static_cast<size_t>(SDL_RWtell(out)));
    SDL_RWclose(out);
    SDL_FreeSurface(surface);
    return bytes;
}

TEST(ImageDecoder, PngBecomesPremultipliedPixels) {
    std::string why;
    auto picture = decode_image(encoded(true), &why);
    ASSERT_TRUE(picture) << why;
    EXPECT_EQ(picture->width, 4);
    EXPECT_EQ(picture->height, 3);
    // Four bytes for each pixel with no padding between rows: 4 x 3 x 4 = 48.
    ASSERT_EQ(picture->rgba.size(), 4u * 3u * 4u);
    EXPECT_EQ(picture->rgba[0], 128);  // 255 red at alpha 128
    EXPECT_EQ(picture->rgba[1], 0);
    EXPECT_EQ(picture->rgba[3], 128);
}

TEST(ImageDecoder, JpegDecodesAndATruncatedOneIsRefusedFirst) {
    const std::string whole = encoded(false);
    std::string why;
    auto picture = decode_image(whole, &why);
    ASSERT_TRUE(picture) << why;
    EXPECT_EQ(picture->width, 4);
    EXPECT_EQ(picture->rgba[3], 255) << "a JPEG is opaque";
    // JPEG is lossy, so the red is only checked to be strong. It stays near 255 and is not halved
    // as in the PNG, since the format has no alpha to multiply by.
    EXPECT_GT(picture->rgba[0], 200);
    // Half the file has lost its end marker, and the reason is the header check's own text, so the
    // refusal comes before any decoding.
    EXPECT_FALSE(decode_image(whole.substr(0, whole.size() / 2), &why));
    EXPECT_EQ(why, "a truncated JPEG");
}

// On a worker the picture arrives on whichever frame the machine allows; a recorded or replayed
// run decodes in the frame that asks, so the picture is there at once and no worker is left.
TEST(BackgroundImageDecode, GivesTheSamePictureOnAWorkerAndInTheFrame) {
    for (bool in_frame : {false, true}) {
        SCOPED_TRACE(in_frame ? "in the frame" : "on a worker");
        // Set before the object is made, since decoding starts in the constructor; with the switch
        // on it is already done when the constructor returns.
        BackgroundImageDecode::decode_in_frame(in_frame);
        BackgroundImageDecode decode(encoded(true));
        if (in_frame) {
            EXPECT_TRUE(decode.is_done());
            EXPECT_EQ(BackgroundImageDecode::in_progress(), 0);
        }
        // The deadline keeps a stuck worker from hanging the test.
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!decode.is_done() && std::chrono::steady_clock::now() < deadline) std::this_thread::yield();
        std::string why;
        auto picture = decode.take(&why);
        ASSERT_TRUE(picture) << why;
        EXPECT_EQ(picture->width, 4);
        EXPECT_EQ(picture->rgba[0], 128);
    }
    // The setting belongs to the class and not to one object, so it would carry over into later
    // tests.
    BackgroundImageDecode::decode_in_frame(false);
}

TEST(PictureBook, CutsAtlasesWithinTheirBounds) {
    Picture atlas{4, 2, {}};
    // The red value is the pixel's index, y * 4 + x. The cell cut at x 2, y 1 therefore starts
    // with 4 + 2 = 6, followed by 7.
    for (int i = 0; i < 8; ++i) atlas.rgba.insert(atlas.rgba.end(), {uint8_t(i), 0, 0, 255});
    Picture cell = cut_picture(atlas, 2, 1, 2, 1);
    EXPECT_EQ(cell.width, 2);
    EXPECT_EQ(cell.height, 1);
    EXPECT_EQ(cell.rgba[0], 6);
    EXPECT_EQ(cell.rgba[4], 7);
    // From x 3 in an atlas 4 wide only one column is left, so the asked width of 5 becomes 1.
    EXPECT_EQ(cut_picture(atlas, 3, 0, 5, 5).width, 1) << "cut to the atlas";
    EXPECT_TRUE(cut_picture(atlas, 9, 9, 2, 2).rgba.empty());

    PictureBook book;
    book.put("icon", cell);
    // The number is copied before the second put, so the old version can be compared with the new
    // one.
    const uint64_t first = book.find("icon")->version;
    book.put("icon", atlas);
    EXPECT_GT(book.find("icon")->version, first) << "a replaced picture is uploaded again";
    EXPECT_EQ(book.find("icon")->picture->width, 4);
    EXPECT_EQ(book.find("other"), nullptr);
}

// What the server sends as an image is only decoded when it is one.
TEST(ImageDownload, ServedImagesAreCheckedBeforeDecoding) {
    // The process id keeps test runs on the same machine out of each other's folder.
    const auto root = std::filesystem::temp_directory_path() / ("holdout_images_" + std::to_string(getpid()));
    std::filesystem::create_directories(root);
    std::ofstream(root / "red.png", std::ios::binary) << encoded(true);
    WebTestServer server(root);
    ASSERT_TRUE(server.running());
    CurlWebClient client;
    struct Case {
        const char* path;
        bool decoded;
        const char* why;
    };
    const Case cases[] = {
        {"/files/red.png", true, ""},
        {"/html-as-image", false, "neither a PNG nor a JPEG"},
        {"/huge.png", false, "5000x5000 pixels"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        WebRequest request = client.get(server.url(c.path), WebBody::Image);
        const auto began = std::chrono::steady_clock::now();
        while (!request.done() && std::chrono::steady_clock::now() - began < std::chrono::seconds(10)) {
            client.pump();
            usleep(2000);
        }
        // All three downloads succeed, even the page sent as an image: the client does not judge
        // the content, and the refusal comes from decode_image.
        ASSERT_TRUE(request.result().ok()) << request.result().error;
        std::string why;
        EXPECT_EQ(decode_image(request.result().body, &why).has_value(), c.decoded) << why;
        EXPECT_NE(why.find(c.why), std::string::npos) << why;
    }
    std::filesystem::remove_all(root);
}

}  // namespace
}  // namespace holdout::test
