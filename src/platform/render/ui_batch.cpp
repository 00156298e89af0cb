#include "platform/render/ui_batch.h"

#include <algorithm>
#include <cmath>

namespace holdout {
namespace {

// The narrowest a text is drawn before it shrinks as a whole: its width over its natural width.
constexpr float kMostNarrowing = 0.85f;

// Keeps the part of a quad inside [lo, hi] on one axis, moving its texture coordinates with it.
bool clip_axis(float& p0, float& p1, float& t0, float& t1, float lo, float hi) {
    float a = std::max(p0, lo), b = std::min(p1, hi);
    if (b <= a) return false;
    float span = p1 - p0;
    float ta = t0 + (t1 - t0) * (a - p0) / span;
    float tb = t0 + (t1 - t0) * (b - p0) / span;
    p0 = a;
    p1 = b;
    t0 = ta;
    t1 = tb;
    return true;
}

// Start of a radial fill, as an angle in degrees counter-clockwise from +x.
float radial_start_degrees(int origin) {
    switch (origin) {
        case 1:
            return 0.f;  // right
        case 2:
            return 90.f;  // top
        case 3:
            return 180.f;  // left
        default:
            return 270.f;  // bottom
    }
}

// Point on the edge of the [-1, 1] square in the given direction: the pie reaches the rect's corners.
Vec2 square_edge(float degrees) {
    float a = degrees * kDegToRad;
    Vec2 d{std::cos(a), std::sin(a)};
    float m = std::max(std::fabs(d.x), std::fabs(d.y));
    return d * (1.f / m);
}

}  // namespace

void UiBatch::clear() {
    vertices_.clear();
    ranges_.clear();
}

UiBatch::Packed UiBatch::pack(Color c) {
    auto byte = [](float v) { return static_cast<std::uint8_t>(std::lround(clamp01(v) * 255.f)); };
    return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

// The tint at texture point (u, v) of a fade (u = 0 at the left, v = 0 at the top): the alpha
// falls off as a ramp image's would.
UiBatch::Packed UiBatch::faded(Packed c, UiSprite::Fade fade, float u, float v) {
    float kept = 1.f;
    switch (fade) {
        case UiSprite::Fade::None:
            return c;
        case UiSprite::Fade::Down:
            kept = 1.f - v;
            break;
        case UiSprite::Fade::Up:
            kept = v;
            break;
        case UiSprite::Fade::Left:
            kept = u;
            break;
        case UiSprite::Fade::Right:
            kept = 1.f - u;
            break;
    }
    c.a = static_cast<std::uint8_t>(std::lround(c.a * clamp01(kept)));
    return c;
}

void UiBatch::add_image(const UiDrawItem& item, const UiScaler& scaler, const UiSprite& sprite) {
    Rect px = scaler.to_pixels(item.rect);
    if (px.w <= 0.f || px.h <= 0.f || item.color.a <= 0.f) return;
    float amount = clamp01(item.fill_amount);
    bool filled = item.fill_method != FillMethod::None;
    if (filled && amount <= 0.f) return;
    Packed color = pack(item.color);
    if (item.fill_method == FillMethod::Radial360 && amount < 1.f) {
        add_pie(item, px, sprite, color);
        return;
    }
    if (sprite.round_outer > 0.f && sprite.slice_border <= 0.f && (!filled || amount >= 1.f)) {
        add_round(px, sprite, color);
        return;
    }

    scratch_.clear();
    if (sprite.slice_border > 0.f)
        add_sliced(px, scaler, sprite, scratch_);
    else
        scratch_.push_back({px.x, px.y, px.x + px.w, px.y + px.h, 0.f, 1.f, 1.f, 0.f});

    Rect keep = px;
    if (filled && amount < 1.f) {
        bool far_side = item.fill_origin == 1;  // right for horizontal, top for vertical
        if (item.fill_method == FillMethod::Horizontal) {
            keep.w = px.w * amount;
            if (far_side) keep.x = px.x + px.w - keep.w;
        } else if (item.fill_method == FillMethod::Vertical) {
            keep.h = px.h * amount;
            if (far_side) keep.y = px.y + px.h - keep.h;
        }
    }
    for (Quad q : scratch_) {
        if (!clip_axis(q.x0, q.x1, q.u0, q.u1, keep.x, keep.x + keep.w)) continue;
        if (!clip_axis(q.y0, q.y1, q.v0, q.v1, keep.y, keep.y + keep.h)) continue;
        unsigned texture = q.centre && sprite.plain_centre ? sprite.plain_centre : sprite.texture;
        emit_quad(q, texture, color, false, sprite.fade);
    }
}

void UiBatch::add_sliced(const Rect& px, const UiScaler& scaler, const UiSprite& sprite,
                         std::vector<Quad>& out) const {
    float border = std::min({sprite.slice_border * scaler.scale, px.w * 0.5f, px.h * 0.5f});
    float b = sprite.slice_uv;
    float xs[4] = {px.x, px.x + border, px.x + px.w - border, px.x + px.w};
    float ys[4] = {px.y, px.y + border, px.y + px.h - border, px.y + px.h};
    float us[4] = {0.f, b, 1.f - b, 1.f};
    float vs[4] = {1.f, 1.f - b, b, 0.f};
    auto piece = [&](int row, int col) {
        if (xs[col + 1] <= xs[col] || ys[row + 1] <= ys[row]) return;
        out.push_back({xs[col], ys[row], xs[col + 1], ys[row + 1], us[col], vs[row], us[col + 1], vs[row + 1],
                       row == 1 && col == 1});
    };
    // The centre goes last: drawn from another texture, it then splits the run only once.
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col)
            if (row != 1 || col != 1) piece(row, col);
    piece(1, 1);
}

void UiBatch::add_pie(const UiDrawItem& item, const Rect& px, const UiSprite& sprite, Packed color) {
    float start = radial_start_degrees(item.fill_origin);
    float direction = item.fill_clockwise ? -1.f : 1.f;  // y is up, so clockwise turns negative
    float sweep = 360.f * clamp01(item.fill_amount);
    // The pie's outline only bends at the rect's corners, which lie 45° past every start side.
    float steps[6];
    int n = 0;
    steps[n++] = 0.f;
    for (float corner : {45.f, 135.f, 225.f, 315.f})
        if (corner < sweep) steps[n++] = corner;
    steps[n++] = sweep;

    float cx = px.x + px.w * 0.5f, cy = px.y + px.h * 0.5f;
    auto put = [&](Vec2 p) {
        float v = 0.5f - 0.5f * p.y;
        emit_vertex(sprite.texture, cx + p.x * px.w * 0.5f, cy + p.y * px.h * 0.5f, 0.5f + 0.5f * p.x, v,
                    faded(color, sprite.fade, 0.5f + 0.5f * p.x, v));
    };
    for (int i = 0; i + 1 < n; ++i) {
        put({0.f, 0.f});
        put(square_edge(start + direction * steps[i]));
        put(square_edge(start + direction * steps[i + 1]));
    }
}

// A polygon round the image's visible part instead of its whole rect: its sides keep outside the
// clear radius, so its corners may poke a little past the rect, where the texture's clear border
// repeats. A ring leaves out its hole the same way, with corners inside the hole's radius. A disc
// with a plain middle has that middle drawn from the white texel, in a polygon within its radius.
void UiBatch::add_round(const Rect& px, const UiSprite& sprite, Packed color) {
    constexpr int kSides = 16;
    constexpr float kHalfStep = kPi / kSides;
    const float corner = sprite.round_outer / std::cos(kHalfStep);
    const float cx = px.x + px.w * 0.5f, cy = px.y + px.h * 0.5f;
    auto put = [&](unsigned texture, float radius, float angle) {
        float x = radius * std::cos(angle), y = radius * std::sin(angle);
        emit_vertex(texture, cx + x * px.w * 0.5f, cy + y * px.h * 0.5f, 0.5f + 0.5f * x, 0.5f - 0.5f * y,
                    color);
    };
    // Sides face the axes, where the rect is tightest, so the corners poke out least.
    auto angle = [&](int side) { return (2 * side + 1) * kHalfStep; };
    auto band = [&](unsigned texture, float inner) {
        for (int i = 0; i < kSides; ++i) {
            float a0 = angle(i), a1 = angle(i + 1);
            put(texture, corner, a0);
            put(texture, corner, a1);
            put(texture, inner, a1);
            put(texture, corner, a0);
            put(texture, inner, a1);
            put(texture, inner, a0);
        }
    };
    if (sprite.round_inner > 0.f) {
        band(sprite.texture, sprite.round_inner);
        return;
    }
    // A plain middle goes first, in a run of its own; the rim round it then needs one run too.
    const bool plain = sprite.round_plain > 0.f && sprite.plain_centre;
    const float middle = plain ? sprite.round_plain : corner;
    const unsigned middle_texture = plain ? sprite.plain_centre : sprite.texture;
    for (int i = 0; i < kSides; ++i) {
        put(middle_texture, 0.f, 0.f);
        put(middle_texture, middle, angle(i));
        put(middle_texture, middle, angle(i + 1));
    }
    if (plain) band(sprite.texture, middle);
}

void UiBatch::add_text(const UiDrawItem& item, const UiScaler& scaler, unsigned texture, Vec2 text_pixels) {
    Rect px = scaler.to_pixels(item.rect);
    if (text_pixels.x <= 0.f || text_pixels.y <= 0.f || item.color.a <= 0.f) return;
    // A box with no width places the text at its edge without fitting it.
    bool fits = px.w <= 0.f || text_pixels.x <= px.w;
    float w = fits ? text_pixels.x : px.w;
    // A text a little too wide is narrowed; one much too wide also shrinks, so that its letters
    // keep nearly their shape (a long word of another language in a box sized for English).
    float h = text_pixels.y;
    if (float narrowing = w / text_pixels.x; narrowing < kMostNarrowing) h *= narrowing / kMostNarrowing;
    float box_w = std::max(px.w, 0.f);
    float x = px.x;
    if (item.align == TextAlign::Center) x = px.x + (box_w - w) * 0.5f;
    if (item.align == TextAlign::Right) x = px.x + box_w - w;
    float y = px.y + (px.h - h) * 0.5f;
    // Whole pixels keep unscaled glyphs sharp: one texel lands on one pixel.
    if (fits) x = std::round(x);
    y = std::round(y);
    emit_quad({x, y, x + w, y + h, 0.f, 1.f, 1.f, 0.f}, texture, pack(item.color), fits);
}

void UiBatch::emit_quad(const Quad& q, unsigned texture, Packed color, bool pixel_exact,
                        UiSprite::Fade fade) {
    auto corner = [&](float x, float y, float u, float v) {
        emit_vertex(texture, x, y, u, v, faded(color, fade, u, v), pixel_exact);
    };
    corner(q.x0, q.y0, q.u0, q.v0);
    corner(q.x1, q.y0, q.u1, q.v0);
    corner(q.x1, q.y1, q.u1, q.v1);
    corner(q.x0, q.y0, q.u0, q.v0);
    corner(q.x1, q.y1, q.u1, q.v1);
    corner(q.x0, q.y1, q.u0, q.v1);
}

UiBatch::Box UiBatch::bounds(const UiVertex* first, int count) {
    Box box{first->x, first->y, first->x, first->y};
    for (const UiVertex* v = first; v != first + count; ++v) {
        box.x0 = std::min(box.x0, v->x);
        box.y0 = std::min(box.y0, v->y);
        box.x1 = std::max(box.x1, v->x);
        box.y1 = std::max(box.y1, v->y);
    }
    return box;
}

void UiBatch::merge_runs() {
    if (ranges_.size() < 3) return;
    size_t used = 0;  // groups_ keeps its vectors from frame to frame
    for (int run = 0; run < static_cast<int>(ranges_.size()); ++run) {
        const UiDrawRange& range = ranges_[run];
        const Box box = bounds(&vertices_[range.first], range.count);
        size_t target = group_to_join(range, box, used);
        if (target == used) {
            if (used == groups_.size()) groups_.emplace_back();
            Group& fresh = groups_[used++];
            fresh.key = range;
            fresh.runs.clear();
            fresh.boxes.clear();
        }
        groups_[target].runs.push_back(run);
        groups_[target].boxes.push_back(box);
    }
    if (used < ranges_.size()) draw_in_groups(used);
}

// The latest group of the run's texture, if no group drawn after that one covers any of the
// run's pixels; otherwise `used`, for a group of its own at the end.
size_t UiBatch::group_to_join(const UiDrawRange& run, const Box& box, size_t used) const {
    for (size_t g = used; g-- > 0;) {
        const Group& group = groups_[g];
        if (group.key.texture == run.texture && group.key.pixel_exact == run.pixel_exact) return g;
        if (std::any_of(group.boxes.begin(), group.boxes.end(),
                        [&](const Box& b) { return b.overlaps(box); }))
            return used;
    }
    return used;
}

// Lays the vertices out again group by group, one range each.
void UiBatch::draw_in_groups(size_t used) {
    merged_.clear();
    merged_ranges_.clear();
    for (size_t g = 0; g < used; ++g) {
        UiDrawRange out = groups_[g].key;
        out.first = static_cast<int>(merged_.size());
        for (int run : groups_[g].runs) {
            const UiDrawRange& range = ranges_[run];
            merged_.insert(merged_.end(), vertices_.begin() + range.first,
                           vertices_.begin() + range.first + range.count);
        }
        out.count = static_cast<int>(merged_.size()) - out.first;
        merged_ranges_.push_back(out);
    }
    vertices_.swap(merged_);
    ranges_.swap(merged_ranges_);
}

void UiBatch::emit_vertex(unsigned texture, float x, float y, float u, float v, Packed color,
                          bool pixel_exact) {
    if (ranges_.empty() || ranges_.back().texture != texture || ranges_.back().pixel_exact != pixel_exact)
        ranges_.push_back({texture, pixel_exact, static_cast<int>(vertices_.size()), 0});
    ++ranges_.back().count;
    vertices_.push_back({x, y, u, v, color.r, color.g, color.b, color.a});
}

}  // namespace holdout
