#pragma once
// Maps interface canvas space onto a screen of any size. The 1280 x 720 reference box always
// fits the screen whole; the canvas grows beyond it in width on wide phones and in height on
// 4:3 tablets, so that items anchored to an edge follow the real edge of the screen.
// The player's interface scale makes every item larger or smaller on top of that; enlarged,
// the canvas never gets smaller than kSmallestCanvas, the box every layout is checked in.

#include <algorithm>

#include "platform/engine/draw_list.h"
#include "platform/engine/math.h"

namespace holdout {

struct UiScaler {
    static constexpr Vec2 kSmallestCanvas{1100.f, 640.f};

    float scale = 1.f;
    float offset_x = 0.f;
    float offset_y = 0.f;

    static UiScaler for_screen(Vec2 pixels, float interface_scale = 1.f) {
        UiScaler s;
        // A minimised window reports a zero height; keep the mapping finite.
        if (pixels.y <= 0.f) return s;
        float fit = std::min(pixels.x / kReferenceWidth, pixels.y / kReferenceHeight);
        if (fit <= 0.f) return s;
        float most = std::min(pixels.x / kSmallestCanvas.x, pixels.y / kSmallestCanvas.y);
        if (!(interface_scale > 0.f)) interface_scale = 1.f;
        s.scale = interface_scale > 1.f ? std::min(fit * interface_scale, std::max(fit, most))
                                        : fit * interface_scale;
        return s;
    }
    // The canvas: at least 1280 x 720 at the interface's own scale, in the screen's aspect.
    static Vec2 canvas_size(Vec2 pixels, float interface_scale = 1.f) {
        UiScaler s = for_screen(pixels, interface_scale);
        if (pixels.x <= 0.f || pixels.y <= 0.f) return {kReferenceWidth, kReferenceHeight};
        return {pixels.x / s.scale, pixels.y / s.scale};
    }

    Vec2 to_pixels(Vec2 reference) const {
        return {reference.x * scale + offset_x, reference.y * scale + offset_y};
    }
    Vec2 to_reference(Vec2 pixels) const {
        return {(pixels.x - offset_x) / scale, (pixels.y - offset_y) / scale};
    }
    Rect to_pixels(Rect reference) const {
        Vec2 origin = to_pixels(Vec2{reference.x, reference.y});
        return {origin.x, origin.y, reference.w * scale, reference.h * scale};
    }
};

}  // namespace holdout
