#pragma once
// Builders for interface objects, so that scene functions read like scene data.

#include <functional>
#include <string>

#include "platform/engine/scene.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/canvas.h"
#include "platform/engine/ui/graphic.h"
#include "platform/engine/ui/rect_transform.h"

namespace holdout::ui {

// The game's palette.
namespace palette {
inline constexpr Color backdrop = Color::rgba(18, 22, 20);
inline constexpr Color panel = Color::rgba(34, 40, 36);
inline constexpr Color panel_light = Color::rgba(52, 60, 54, 245);
inline constexpr Color accent = Color::rgba(242, 169, 0);
inline constexpr Color accent_dark = Color::rgba(150, 104, 0);
inline constexpr Color text = Color::rgba(240, 236, 226);
inline constexpr Color text_dark = Color::rgba(24, 24, 20);
inline constexpr Color muted = Color::rgba(160, 166, 150);
inline constexpr Color danger = Color::rgba(200, 64, 48);
inline constexpr Color shade = Color::rgba(0, 0, 0, 170);
}  // namespace palette

SceneObject& canvas(Scene& scene, std::string name, int sort_order = 0);
// An empty interface object laid out in its parent.
SceneObject& node(SceneObject& parent, std::string name, Vec2 anchor, Vec2 position, Vec2 size);
SceneObject& stretched(SceneObject& parent, std::string name, float margin = 0.f);
Image& image(SceneObject& object, Color color, std::string sprite = "");
SceneObject& panel(SceneObject& parent, std::string name, Vec2 anchor, Vec2 position, Vec2 size,
                   Color color = palette::panel, std::string sprite = "ui/rounded");
Text& label(SceneObject& parent, std::string name, std::string text, Vec2 anchor, Vec2 position, Vec2 size,
            float font_size, Color color = palette::text, TextAlign align = TextAlign::Center);
// A label whose text code has already put in the chosen language: not looked up again.
Text& keep_words(Text& text);
// A rounded button with a caption; `on_click` runs when it is tapped.
Button& button(SceneObject& parent, std::string name, std::string caption, Vec2 anchor, Vec2 position,
               Vec2 size, std::function<void()> on_click, Color color = palette::accent,
               Color caption_color = palette::text_dark);
// A button with no look of its own: a finger-sized hit area round a small sign drawn inside it.
Button& hit_area(SceneObject& parent, std::string name, Vec2 anchor, Vec2 position, Vec2 size,
                 std::function<void()> on_click);
// A horizontal bar: background, then a fill image named "fill" that grows from the left.
Image& progress_bar(SceneObject& parent, std::string name, Vec2 anchor, Vec2 position, Vec2 size);

// A padlock drawn from the built-in shapes, `size` reference pixels square, for whatever is locked.
SceneObject& lock_icon(SceneObject& parent, std::string name, Vec2 anchor, Vec2 position, float size,
                       Color color = palette::muted);

// A click listener that calls a component method while the component exists.
template <typename T>
std::function<void()> call(T& component, void (T::*method)()) {
    Ref<T> ref(&component);
    return [ref, method] {
        if (T* c = ref.get()) (c->*method)();
    };
}
template <typename T, typename A>
std::function<void()> call(T& component, void (T::*method)(A), std::remove_cvref_t<A> arg) {
    Ref<T> ref(&component);
    return [ref, method, arg] {
        if (T* c = ref.get()) (c->*method)(arg);
    };
}

}  // namespace holdout::ui
