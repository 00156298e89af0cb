// Checks a screenshot: that it is not blank, and that given points show given colours.
//
//   image_check FILE [--not-blank] [--at X Y RRGGBB TOLERANCE]...
//
// X and Y are reference pixels of a 1280 x 720 screen, origin bottom left, scaled to the image.

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// Loads one image and runs the checks given on the command line against it in order, counting
// failures so that one run reports them all. Points are scaled to the image and compared channel
// by channel; blankness is judged from the spread of brightness. The exit code is 0 when all
// checks pass, 1 for a failed check or unreadable image, and 2 for bad arguments.
struct Rgb {
    int r, g, b;
};

// The caller must keep x and y inside the image; they are not clamped.
Rgb pixel(SDL_Surface* s, int x, int y) {
    Uint32 value = 0;
    auto* p = static_cast<Uint8*>(s->pixels) + y * s->pitch + x * s->format->BytesPerPixel;
    // Copies only the pixel's own bytes, which may be three and unaligned; the rest of value stays
    // zero.
    std::memcpy(&value, p, s->format->BytesPerPixel);
    Uint8 r, g, b;
    SDL_GetRGB(value, s->format, &r, &g, &b);
    return {r, g, b};
}

bool not_blank(SDL_Surface* s) {
    // A real frame has many colours; a blank one has one or two.
    double sum = 0, sum_sq = 0;
    int n = 0;
    for (int y = 0; y < s->h; y += 7)
        for (int x = 0; x < s->w; x += 7) {
            Rgb c = pixel(s, x, y);
            double l = 0.3 * c.r + 0.59 * c.g + 0.11 * c.b;
            sum += l;
            sum_sq += l * l;
            ++n;
        }
    double mean = sum / n;
    // This is the variance of the sampled brightness. Half the samples at 0 and half at 10 give 50
    // - 25 = 25, which passes; 0 and 8 give 32 - 16 = 16, which counts as blank.
    return sum_sq / n - mean * mean > 20.0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: image_check FILE [--not-blank] [--at X Y RRGGBB TOLERANCE]...\n");
        return 2;
    }
    SDL_Surface* image = IMG_Load(argv[1]);
    if (!image) {
        std::fprintf(stderr, "image_check: cannot read %s: %s\n", argv[1], IMG_GetError());
        return 1;
    }
    SDL_LockSurface(image);
    int failures = 0;
    for (int i = 2; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--not-blank") {
            if (!not_blank(image)) {
                std::fprintf(stderr, "image_check: %s is blank\n", argv[1]);
                ++failures;
            }
        } else if (arg == "--at" && i + 4 < argc) {
            double rx = std::atof(argv[i + 1]), ry = std::atof(argv[i + 2]);
            long want = std::strtol(argv[i + 3], nullptr, 16);
            int tolerance = std::atoi(argv[i + 4]);
            i += 4;
            // Height alone sets the scale, and rows are flipped: on a 1440-row image the point
            // (100, 50) becomes x 200, y 1440 - 1 - 100 = 1339.
            double scale = image->h / 720.0;
            int x = static_cast<int>(rx * scale);
            int y = image->h - 1 - static_cast<int>(ry * scale);
            Rgb c = pixel(image, x, y);
            Rgb w{static_cast<int>(want >> 16 & 255), static_cast<int>(want >> 8 & 255),
                  static_cast<int>(want & 255)};
            if (std::abs(c.r - w.r) > tolerance || std::abs(c.g - w.g) > tolerance ||
                std::abs(c.b - w.b) > tolerance) {
                std::fprintf(stderr,
                             "image_check: %s at (%g, %g) is %02x%02x%02x, expected %06lx within %d\n",
                             argv[1], rx, ry, c.r, c.g, c.b, want, tolerance);
                ++failures;
            }
        } else {
            // Also reached by an --at with fewer than four values after it.
            std::fprintf(stderr, "image_check: bad argument %s\n", arg.c_str());
            return 2;
        }
    }
    SDL_FreeSurface(image);
    return failures == 0 ? 0 : 1;
}
