#pragma once
// Turns interface draw items into one vertex stream in screen pixels, split into runs that
// share a texture, so the renderer uploads once per frame and draws once per texture change;
// merge_runs() then draws together the runs of a texture that nothing between them overlaps.
// Pure geometry: no SDL or GL, so the fill and layout maths can be tested directly.

#include <cstdint>
#include <vector>

#include "platform/engine/draw_list.h"
#include "platform/engine/ui/ui_scaler.h"

namespace holdout {

struct UiVertex {
    float x = 0.f, y = 0.f;  // pixels, y from the bottom
    float u = 0.f, v = 0.f;  // v = 0 is the top row of the image
    std::uint8_t r = 255, g = 255, b = 255, a = 255;
};

struct UiDrawRange {
    unsigned texture = 0;
    bool pixel_exact = false;  // texels land one to one on pixels, so nearest sampling is exact
    int first = 0;
    int count = 0;
};

struct UiSprite {
    unsigned texture = 0;
    float slice_border = 0.f;  // reference pixels of the 9-slice border; 0 stretches the whole image
    float slice_uv = 0.f;      // the same border as a fraction of the texture
    // A 9-slice whose centre is plain white names the white texel here, so the centre, most of
    // a large panel, is drawn without sampling the image; 0 samples it.
    unsigned plain_centre = 0;
    // Where a round image is wholly clear, as fractions of its half size with the filtering margin
    // included: beyond round_outer (0 when not round) and within round_inner (a ring's hole). The
    // batch then leaves out the pixels that would only blend in nothing.
    float round_outer = 0.f;
    float round_inner = 0.f;
    // Within this radius (the same fraction) a disc is plain white: with plain_centre set, that
    // part is drawn from the white texel, and only the rim samples the image.
    float round_plain = 0.f;
    // White fading evenly to clear toward one side (Down: clear at the bottom), drawn from vertex
    // alpha alone: the texture is then the plain white texel, and nothing is sampled.
    enum class Fade { None, Down, Up, Left, Right };
    Fade fade = Fade::None;
};

class UiBatch {
  public:
    void clear();
    void add_image(const UiDrawItem& item, const UiScaler& scaler, const UiSprite& sprite);
    // A text already rendered into a texture of text_pixels size, placed and fitted within the rect.
    void add_text(const UiDrawItem& item, const UiScaler& scaler, unsigned texture, Vec2 text_pixels);

    // Moves each run to the last earlier run of its texture when nothing drawn between them
    // overlaps it, so that fewer draws give the same picture: panels, their rims and their texts
    // alternate textures, and each switch costs the driver a draw call.
    void merge_runs();

    const std::vector<UiVertex>& vertices() const { return vertices_; }
    const std::vector<UiDrawRange>& ranges() const { return ranges_; }

  private:
    struct Quad {
        float x0, y0, x1, y1;  // bottom left, top right
        float u0, v0, u1, v1;  // at (x0, y0) and (x1, y1)
        bool centre = false;   // the middle piece of a 9-slice
    };
    struct Packed {
        std::uint8_t r, g, b, a;
    };

    static Packed pack(Color c);
    void add_sliced(const Rect& px, const UiScaler& scaler, const UiSprite& sprite,
                    std::vector<Quad>& out) const;
    static Packed faded(Packed c, UiSprite::Fade fade, float u, float v);
    void add_pie(const UiDrawItem& item, const Rect& px, const UiSprite& sprite, Packed color);
    void add_round(const Rect& px, const UiSprite& sprite, Packed color);
    void emit_quad(const Quad& q, unsigned texture, Packed color, bool pixel_exact = false,
                   UiSprite::Fade fade = UiSprite::Fade::None);
    void emit_vertex(unsigned texture, float x, float y, float u, float v, Packed color,
                     bool pixel_exact = false);

    // Screen pixels a run covers, for the overlap test of merge_runs().
    struct Box {
        float x0, y0, x1, y1;
        bool overlaps(const Box& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
    };
    static Box bounds(const UiVertex* first, int count);
    size_t group_to_join(const UiDrawRange& run, const Box& box, size_t used) const;
    void draw_in_groups(size_t used);

    std::vector<UiVertex> vertices_;
    std::vector<UiDrawRange> ranges_;
    std::vector<Quad> scratch_;
    // merge_runs()'s working space, kept so that a frame allocates nothing.
    struct Group {
        UiDrawRange key;         // texture and sampling; first and count unused
        std::vector<int> runs;   // indices into ranges_, in drawing order
        std::vector<Box> boxes;  // of those runs
    };
    std::vector<Group> groups_;
    std::vector<UiVertex> merged_;
    std::vector<UiDrawRange> merged_ranges_;
};

}  // namespace holdout
