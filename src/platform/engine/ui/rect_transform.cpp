/*
 * Resolves anchors, pivot and size into a rectangle within the parent's.
 */
#include "platform/engine/ui/rect_transform.h"

namespace holdout {

Rect RectTransform::compute(const Rect& parent, Vec2 scale) const {
    float x0 = parent.x + parent.w * anchor_min.x;
    float x1 = parent.x + parent.w * anchor_max.x;
    float y0 = parent.y + parent.h * anchor_min.y;
    float y1 = parent.y + parent.h * anchor_max.y;
    float w = (x1 - x0) + size_delta.x;
    float h = (y1 - y0) + size_delta.y;
    float px = x0 + (x1 - x0) * pivot.x + anchored_position.x;
    float py = y0 + (y1 - y0) * pivot.y + anchored_position.y;
    // Scaled only after the pivot point is fixed, so it stays put: width 100 at scale 2 with pivot
    // 0.5 grows 50 each way.
    w *= scale.x;
    h *= scale.y;
    return {px - w * pivot.x, py - h * pivot.y, w, h};
}

}  // namespace holdout
