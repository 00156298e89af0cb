#pragma once
// A small immediate-mode interface for screens that draw themselves each frame instead of
// keeping interface objects: a component registers, and its on_gui() lays out boxes, labels
// and buttons anew every frame. A button reports the press that landed on it this frame.
// Rectangles are canvas units with the origin at the top left and y running down, scaled by
// the current scale (a design resolution mapped onto the canvas).

#include <string_view>
#include <vector>

#include "platform/engine/draw_list.h"
#include "platform/engine/object_ref.h"

namespace holdout {

class Component;
class World;

class ImmediateGui {
  public:
    void add(Component& component);
    void remove(Component& component);
    size_t component_count() const { return components_.size(); }

    // One frame: reads this frame's presses, calls on_gui of each live registered component
    // and keeps what they drew until the next run.
    void run(World& world);

    Vec2 canvas_size() const { return canvas_size_; }
    // Rectangles given from now on are multiplied by `scale` (reset to 1 for each component).
    void set_scale(Vec2 scale) { scale_ = scale; }

    void box(Rect rect, std::string_view text = {});
    void label(Rect rect, std::string_view text, float font_size = 24.f);
    // True when a press of this frame landed inside; that press goes to no other button.
    bool button(Rect rect, std::string_view text);

    const std::vector<UiDrawItem>& items() const { return items_; }
    // A box or button of the last frame drawn lies under this canvas point: the screen behind
    // it must not take the press.
    bool covers(Vec2 canvas_point) const;

  private:
    Rect to_canvas(Rect rect) const;
    void add_text(Rect canvas_rect, std::string_view text, float font_size, Color color, bool bold);
    // A rounded panel that takes taps, with its text; the panel's place on the canvas.
    Rect add_panel(Rect rect, std::string_view text, Color fill, Color text_color);

    std::vector<Ref<Component>> components_;
    std::vector<UiDrawItem> items_;
    std::vector<Rect> solid_;    // boxes and buttons of the last frame drawn, canvas space
    std::vector<Vec2> presses_;  // canvas space, not yet taken by a button
    Vec2 canvas_size_{kReferenceWidth, kReferenceHeight};
    Vec2 scale_{1.f, 1.f};
};

}  // namespace holdout
