#pragma once
// Drawable interface elements: Image, RawImage and Text.

#include <string>

#include "platform/engine/component.h"
#include "platform/engine/draw_list.h"

namespace holdout {

class Graphic : public Component {
  public:
    Color color;
    bool raycast_target = true;  // may be hit by the pointer

    // Adds this element's drawing for `rect` (reference pixels) at interface scale `scale`.
    virtual void emit(const Rect& rect, float scale, std::vector<UiDrawItem>& out) const = 0;
};

class Image : public Graphic {
  public:
    std::string sprite;  // "" is a plain rectangle
    FillMethod fill_method = FillMethod::None;
    float fill_amount = 1.f;
    int fill_origin = 0;
    bool fill_clockwise = true;

    void emit(const Rect& rect, float scale, std::vector<UiDrawItem>& out) const override;
};

class RawImage final : public Graphic {
  public:
    std::string texture;  // picture name, as an Image sprite

    void emit(const Rect& rect, float scale, std::vector<UiDrawItem>& out) const override;
};

class Text final : public Graphic {
  public:
    Text() { raycast_target = false; }
    std::string text;
    float font_size = 28.f;
    TextAlign alignment = TextAlign::Center;  // as for a left-to-right text
    bool bold = false;
    bool right_to_left = false;  // a left-aligned box then holds its text at the right, and back

    TextAlign shown_alignment() const;

    void emit(const Rect& rect, float scale, std::vector<UiDrawItem>& out) const override;
};

}  // namespace holdout
