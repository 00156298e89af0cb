#pragma once
// Layout of an interface object inside its parent's rectangle, in reference pixels.

#include "platform/engine/component.h"
#include "platform/engine/math.h"

namespace holdout {

class RectTransform final : public Component {
  public:
    Vec2 anchor_min{0.5f, 0.5f};  // fractions of the parent rectangle
    Vec2 anchor_max{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};         // fraction of this rectangle
    Vec2 anchored_position;         // pivot offset from the anchor point
    Vec2 size_delta{100.f, 100.f};  // size beyond the span of the anchors

    // A fixed-size box anchored at one point of the parent (pivot at the same point).
    void place(Vec2 anchor, Vec2 position, Vec2 size) {
        anchor_min = anchor_max = pivot = anchor;
        anchored_position = position;
        size_delta = size;
    }
    // Fills the parent, inset by `margin` on every side.
    void stretch(float margin = 0.f) {
        anchor_min = {0, 0};
        anchor_max = {1, 1};
        pivot = {0.5f, 0.5f};
        anchored_position = {};
        size_delta = {-2 * margin, -2 * margin};
    }

    // This rectangle given the parent's; the object's scale scales it about the pivot.
    Rect compute(const Rect& parent, Vec2 scale) const;
};

// Anchor points for place().
namespace anchor {
inline constexpr Vec2 center{0.5f, 0.5f};
inline constexpr Vec2 top{0.5f, 1.f};
inline constexpr Vec2 bottom{0.5f, 0.f};
inline constexpr Vec2 left{0.f, 0.5f};
inline constexpr Vec2 right{1.f, 0.5f};
inline constexpr Vec2 top_left{0.f, 1.f};
inline constexpr Vec2 top_right{1.f, 1.f};
inline constexpr Vec2 bottom_left{0.f, 0.f};
inline constexpr Vec2 bottom_right{1.f, 0.f};
}  // namespace anchor

}  // namespace holdout
