// Checks that pairs of colours on screenshots stay apart for colour-blind players: each colour is
// seen as is and through the deuteranopia and protanopia simulations of Machado, Oliveira and
// Fernandes (2009, severity 1), and the CIE 1976 colour difference of the pair must reach
// MIN_DELTA_E in all three.
//
//   colour_blind_check MIN_DELTA_E PLACE PLACE [PLACE PLACE]...
//
// A PLACE is FILE:X,Y (the mean of the 3 x 3 pixels there), or FILE:X0,Y0,X1,Y1~RRGGBB (the pixel of
// that box nearest to RRGGBB, for a mark whose place changes, such as a dot on the radar; it must
// lie within 60 of RRGGBB on each channel). X and Y are reference pixels of a 1280 x 720 screen,
// origin bottom left, scaled to the image.

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace {

using Rgb = std::array<double, 3>;  // 0 … 255
using Matrix = std::array<Rgb, 3>;

// Applied to linear RGB.
constexpr Matrix kDeuteranopia{
    {{0.367322, 0.860646, -0.227968}, {0.280085, 0.672501, 0.047413}, {-0.011820, 0.042940, 0.968881}}};
constexpr Matrix kProtanopia{
    {{0.152286, 1.052583, -0.204868}, {0.114503, 0.786281, 0.099216}, {-0.003882, -0.048116, 1.051998}}};
constexpr Matrix kTypical{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};

double to_linear(double c) {
    c /= 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double to_srgb(double c) {
    c = std::clamp(c, 0.0, 1.0);
    return 255.0 * (c <= 0.0031308 ? 12.92 * c : 1.055 * std::pow(c, 1 / 2.4) - 0.055);
}

Rgb seen_through(const Matrix& m, const Rgb& c) {
    Rgb lin{to_linear(c[0]), to_linear(c[1]), to_linear(c[2])};
    Rgb out{};
    for (int i = 0; i < 3; ++i) out[i] = to_srgb(m[i][0] * lin[0] + m[i][1] * lin[1] + m[i][2] * lin[2]);
    return out;
}

Rgb lab(const Rgb& c) {
    double r = to_linear(c[0]), g = to_linear(c[1]), b = to_linear(c[2]);
    double x = (0.4124 * r + 0.3576 * g + 0.1805 * b) / 0.95047;
    double y = 0.2126 * r + 0.7152 * g + 0.0722 * b;
    double z = (0.0193 * r + 0.1192 * g + 0.9505 * b) / 1.08883;
    auto f = [](double t) { return t > 0.008856 ? std::cbrt(t) : 7.787 * t + 16.0 / 116.0; };
    return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}

double delta_e(const Rgb& a, const Rgb& b) {
    Rgb p = lab(a), q = lab(b);
    return std::sqrt((p[0] - q[0]) * (p[0] - q[0]) + (p[1] - q[1]) * (p[1] - q[1]) +
                     (p[2] - q[2]) * (p[2] - q[2]));
}

struct Surface {
    SDL_Surface* s = nullptr;
    ~Surface() {
        if (s) SDL_FreeSurface(s);
    }
};

Rgb pixel(SDL_Surface* s, int x, int y) {
    x = std::clamp(x, 0, s->w - 1);
    y = std::clamp(y, 0, s->h - 1);
    Uint32 value = 0;
    auto* p = static_cast<Uint8*>(s->pixels) + y * s->pitch + x * s->format->BytesPerPixel;
    std::memcpy(&value, p, s->format->BytesPerPixel);
    Uint8 r, g, b;
    SDL_GetRGB(value, s->format, &r, &g, &b);
    return {double(r), double(g), double(b)};
}

SDL_Surface* image(const std::string& file) {
    static std::map<std::string, std::unique_ptr<Surface>> loaded;
    auto& slot = loaded[file];
    if (!slot) {
        slot = std::make_unique<Surface>();
        slot->s = IMG_Load(file.c_str());
        if (slot->s) SDL_LockSurface(slot->s);
    }
    return slot->s;
}

// Reference pixels to the image's own, rows counted from the top.
void to_image(SDL_Surface* s, double rx, double ry, int& x, int& y) {
    double scale = s->h / 720.0;
    x = static_cast<int>(rx * scale);
    y = s->h - 1 - static_cast<int>(ry * scale);
}

std::optional<Rgb> colour_at(const std::string& place) {
    size_t colon = place.rfind(':');
    if (colon == std::string::npos) return std::nullopt;
    SDL_Surface* s = image(place.substr(0, colon));
    if (!s) {
        std::fprintf(stderr, "colour_blind_check: cannot read %s\n", place.substr(0, colon).c_str());
        return std::nullopt;
    }
    std::string where = place.substr(colon + 1);
    double v[4];
    unsigned long want = 0;
    if (std::sscanf(where.c_str(), "%lf,%lf,%lf,%lf~%lx", &v[0], &v[1], &v[2], &v[3], &want) == 5) {
        Rgb w{double(want >> 16 & 255), double(want >> 8 & 255), double(want & 255)};
        int x0, y0, x1, y1;
        to_image(s, v[0], v[1], x0, y0);
        to_image(s, v[2], v[3], x1, y1);
        std::optional<Rgb> best;
        double best_gap = 1e9;
        for (int y = std::min(y0, y1); y <= std::max(y0, y1); ++y)
            for (int x = std::min(x0, x1); x <= std::max(x0, x1); ++x) {
                Rgb c = pixel(s, x, y);
                double gap = std::max({std::abs(c[0] - w[0]), std::abs(c[1] - w[1]), std::abs(c[2] - w[2])});
                if (gap < best_gap) best_gap = gap, best = c;
            }
        if (!best || best_gap > 60) {
            std::fprintf(stderr, "colour_blind_check: nothing near %06lx in %s\n", want, place.c_str());
            return std::nullopt;
        }
        return best;
    }
    if (std::sscanf(where.c_str(), "%lf,%lf", &v[0], &v[1]) == 2) {
        int x, y;
        to_image(s, v[0], v[1], x, y);
        Rgb sum{};
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                Rgb c = pixel(s, x + dx, y + dy);
                for (int i = 0; i < 3; ++i) sum[i] += c[i] / 9.0;
            }
        return sum;
    }
    return std::nullopt;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4 || (argc - 2) % 2 != 0) {
        std::fprintf(stderr, "usage: colour_blind_check MIN_DELTA_E PLACE PLACE [PLACE PLACE]...\n");
        return 2;
    }
    const double min_delta = std::atof(argv[1]);
    const std::pair<const char*, const Matrix*> visions[] = {
        {"typical", &kTypical}, {"deuteranopia", &kDeuteranopia}, {"protanopia", &kProtanopia}};
    int failures = 0;
    for (int i = 2; i + 1 < argc; i += 2) {
        std::optional<Rgb> a = colour_at(argv[i]), b = colour_at(argv[i + 1]);
        if (!a || !b) {
            std::fprintf(stderr, "colour_blind_check: bad place in %s %s\n", argv[i], argv[i + 1]);
            ++failures;
            continue;
        }
        for (const auto& [name, matrix] : visions) {
            double d = delta_e(seen_through(*matrix, *a), seen_through(*matrix, *b));
            std::printf("%s vs %s, %s: delta E %.1f\n", argv[i], argv[i + 1], name, d);
            if (d < min_delta) {
                std::fprintf(stderr, "colour_blind_check: %s and %s are %.1f apart under %s, below %.1f\n",
                             argv[i], argv[i + 1], d, name, min_delta);
                ++failures;
            }
        }
    }
    return failures == 0 ? 0 : 1;
}
