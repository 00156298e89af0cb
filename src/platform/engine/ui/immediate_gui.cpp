/*
 * Rebuilds a list of draw items every frame by calling on_gui on the registered components. run()
 * first gathers the frame's presses in canvas space, then the drawing calls append to items_ and
 * solid_, and button() takes presses out as it matches them. items_ and solid_ stay until the next
 * run(), so covers() called between runs answers for the screen last drawn.
 */
#include "platform/engine/ui/immediate_gui.h"

#include <algorithm>

#include "platform/engine/component.h"
#include "platform/engine/ui/ui_tree.h"
#include "platform/engine/world.h"

namespace holdout {

namespace {

constexpr Color kBoxColor = Color::rgba(30, 34, 32);
constexpr Color kButtonColor = Color::rgba(242, 169, 0);
constexpr Color kTextColor = Color::rgba(240, 236, 226);
constexpr Color kButtonTextColor = Color::rgba(24, 24, 20);
constexpr float kButtonFontShare = 0.4f;  // of the button's height
constexpr float kMostButtonFont = 34.f;

}  // namespace

void ImmediateGui::add(Component& component) {
    // A second registration is ignored, or the component would be drawn twice a frame.
    for (const auto& c : components_)
        if (c.get() == &component) return;
    components_.emplace_back(&component);
}

void ImmediateGui::remove(Component& component) {
    // References to components that are gone are swept out along with the one asked for.
    std::erase_if(components_, [&](const Ref<Component>& c) { return c.get() == &component || !c.get(); });
}

void ImmediateGui::run(World& world) {
    items_.clear();
    solid_.clear();
    presses_.clear();
    canvas_size_ = ui_canvas_size(world);
    Input& input = world.input();
    if (input.mouse_button_down(MouseButton::Left))
        presses_.push_back(screen_to_canvas(world, input.mouse_position()));
    for (const Touch& t : input.touches())
        if (t.phase == TouchPhase::Began) presses_.push_back(screen_to_canvas(world, t.position));
    std::erase_if(components_, [](const Ref<Component>& c) { return !c.get(); });
    // A component may register or leave while drawing: walk a copy.
    const std::vector<Ref<Component>> drawing = components_;
    for (const auto& ref : drawing) {
        Component* c = ref.get();
        // An earlier on_gui in this same walk may have destroyed or disabled this one.
        if (!c || !c->is_active_and_enabled()) continue;
        scale_ = {1.f, 1.f};
        c->on_gui(*this);
    }
}

Rect ImmediateGui::to_canvas(Rect rect) const {
    const float w = rect.w * scale_.x, h = rect.h * scale_.y;
    // Flips y, as canvas rectangles start at their bottom edge. With a canvas 1000 high and a
    // scale of 2, y 10 and height 50 become height 100 and y 1000 - 20 - 100 = 880.
    return {rect.x * scale_.x, canvas_size_.y - rect.y * scale_.y - h, w, h};
}

void ImmediateGui::add_text(Rect canvas_rect, std::string_view text, float font_size, Color color,
                            bool bold) {
    if (text.empty()) return;
    UiDrawItem t;
    t.kind = UiDrawItem::Kind::Text;
    t.rect = canvas_rect;
    t.color = color;
    t.text = std::string(text);
    t.font_size = font_size;
    t.bold = bold;
    items_.push_back(std::move(t));
}

Rect ImmediateGui::add_panel(Rect rect, std::string_view text, Color fill, Color text_color) {
    const Rect r = to_canvas(rect);
    UiDrawItem background;
    background.rect = r;
    background.color = fill;
    background.sprite = "ui/rounded";
    items_.push_back(std::move(background));
    // Boxes and buttons both enter solid_ and so block the canvases behind them; labels do not.
    solid_.push_back(r);
    // The font follows the scaled height: 60 high gives 24, and from 85 upwards it stays at 34.
    add_text(r, text, std::min(r.h * kButtonFontShare, kMostButtonFont), text_color, true);
    return r;
}

void ImmediateGui::box(Rect rect, std::string_view text) {
    add_panel(rect, text, kBoxColor, kTextColor);
}

void ImmediateGui::label(Rect rect, std::string_view text, float font_size) {
    add_text(to_canvas(rect), text, font_size * scale_.y, kTextColor, false);
}

bool ImmediateGui::button(Rect rect, std::string_view text) {
    const Rect r = add_panel(rect, text, kButtonColor, kButtonTextColor);
    auto hit = std::find_if(presses_.begin(), presses_.end(), [&](Vec2 p) { return r.contains(p); });
    if (hit == presses_.end()) return false;
    // Taking the press out means that of two overlapping buttons the one drawn first gets it.
    presses_.erase(hit);
    return true;
}

bool ImmediateGui::covers(Vec2 canvas_point) const {
    return std::any_of(solid_.begin(), solid_.end(), [&](const Rect& r) { return r.contains(canvas_point); });
}

}  // namespace holdout
