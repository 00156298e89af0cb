/*
 * Each emit() turns an element's fields into one UiDrawItem appended to the list, leaving the
 * items already there alone.
 */
#include "platform/engine/ui/graphic.h"

namespace holdout {

void Image::emit(const Rect& rect, float, std::vector<UiDrawItem>& out) const {
    UiDrawItem item;
    item.kind = UiDrawItem::Kind::Image;
    item.rect = rect;
    item.color = color;
    item.sprite = sprite;
    item.fill_method = fill_method;
    // A fill outside 0 to 1 is drawn as empty or full; the field itself keeps its value.
    item.fill_amount = clamp01(fill_amount);
    item.fill_origin = fill_origin;
    item.fill_clockwise = fill_clockwise;
    out.push_back(std::move(item));
}

void RawImage::emit(const Rect& rect, float, std::vector<UiDrawItem>& out) const {
    UiDrawItem item;
    item.kind = UiDrawItem::Kind::Image;
    item.rect = rect;
    item.color = color;
    item.sprite = texture;
    out.push_back(std::move(item));
}

TextAlign Text::shown_alignment() const {
    // Right-to-left text swaps left and right, while centred text has no side to swap.
    if (!right_to_left || alignment == TextAlign::Center) return alignment;
    return alignment == TextAlign::Left ? TextAlign::Right : TextAlign::Left;
}

void Text::emit(const Rect& rect, float scale, std::vector<UiDrawItem>& out) const {
    if (text.empty()) return;
    UiDrawItem item;
    item.kind = UiDrawItem::Kind::Text;
    item.rect = rect;
    item.color = color;
    item.text = text;
    // Only the font takes the scale here; the rectangle is passed on as given.
    item.font_size = font_size * scale;
    item.align = shown_alignment();
    item.bold = bold;
    out.push_back(std::move(item));
}

}  // namespace holdout
