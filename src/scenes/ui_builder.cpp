/*
 * Assembles interface objects in layers: a bare laid-out object comes first, a picture goes on it,
 * and the larger builders combine these into captions, buttons, bars and icons. Apart from a
 * canvas, an object is created in its parent's scene as a child of that parent. Text built here
 * gets a component that looks its words up, unless it holds no letter, and keep_words switches
 * that off afterwards. The returned reference lets the caller go on setting the result up.
 */
#include "scenes/ui_builder.h"

#include <algorithm>
#include <cctype>

#include "audio_language/langauge_changer_ui_text.h"
#include "audio_language/translated_text.h"

namespace holdout::ui {

namespace {

// Numbers and symbols read the same in every language; words are looked up.
void translate_words(Text& text) {
    // One letter is enough: "x2" gets the component, "50%" does not. The cast is needed because
    // isalpha is undefined for negative values, which the bytes of UTF-8 text can be where char is
    // signed.
    const bool has_words = std::any_of(text.text.begin(), text.text.end(),
                                       [](char c) { return std::isalpha(static_cast<unsigned char>(c)); });
    if (has_words) text.object().add_component<Langauge_Changer_UI_Text>();
}

}  // namespace

SceneObject& canvas(Scene& scene, std::string name, int sort_order) {
    SceneObject& o = scene.create_object(std::move(name));
    o.add_component<Canvas>().sort_order = sort_order;
    return o;
}

SceneObject& node(SceneObject& parent, std::string name, Vec2 anchor, Vec2 position, Vec2 size) {
    SceneObject& o = parent.scene().create_object(std::move(name), &parent);
    o.add_component<RectTransform>().place(anchor, position, size);
    return o;
}

SceneObject& stretched(SceneObject& parent, std::string name, float margin) {
    SceneObject& o = parent.scene().create_object(std::move(name), &parent);
    o.add_component<RectTransform>().stretch(margin);
    return o;
}

Image& image(SceneObject& object, Color color, std::string sprite) {
    Image& img = object.add_component<Image>();
    img.color = color;
    img.sprite = std::move(sprite);
    return img;
}

SceneObject& panel(SceneObject& parent, std::string name, Vec2 anchor, Vec2 position, Vec2 size, Color color,
                   std::string sprite) {
    SceneObject& o = node(parent, std::move(name), anchor, position, size);
    image(o, color, std::move(sprite));
    return o;
}

Text& label(SceneObject& parent, std::string name, std::string text, Vec2 anchor, Vec2 position, Vec2 size,
            float font_size, Color color, TextAlign align) {
    SceneObject& o = node(parent, std::move(name), anchor, position, size);
    Text& t = o.add_component<Text>();
    t.text = std::move(text);
    t.font_size = font_size;
    t.color = color;
    t.alignment = align;
    translate_words(t);
    return t;
}

Text& keep_words(Text& text) {
    // The component is missing when the text had no letter as it was built, hence the check.
    if (auto* words = text.object().get_component<Langauge_Changer_UI_Text>()) words->set_enabled(false);
    text.right_to_left = shown_right_to_left(text.world());
    return text;
}

Button& button(SceneObject& parent, std::string name, std::string caption, Vec2 anchor, Vec2 position,
               Vec2 size, std::function<void()> on_click, Color color, Color caption_color) {
    SceneObject& o = panel(parent, std::move(name), anchor, position, size, color);
    Button& b = o.add_component<Button>();
    // An empty function is not added, so a caller can pass none and attach its own listener to the
    // returned button later.
    if (on_click) b.on_click.add_listener(std::move(on_click));
    if (!caption.empty()) {
        SceneObject& text = stretched(o, "label", 6.f);
        Text& t = text.add_component<Text>();
        t.text = std::move(caption);
        // The letters grow with the button up to a cap: a height of 60 gives 27, and from about 76
        // on it stays at 34.
        t.font_size = std::min(size.y * 0.45f, 34.f);
        t.color = caption_color;
        t.bold = true;
        translate_words(t);
    }
    return b;
}

Button& hit_area(SceneObject& parent, std::string name, Vec2 anchor, Vec2 position, Vec2 size,
                 std::function<void()> on_click) {
    // Clear, so never drawn, yet hit by the pointer.
    SceneObject& o = node(parent, std::move(name), anchor, position, size);
    image(o, Color::rgba(0, 0, 0, 0));
    Button& b = o.add_component<Button>();
    if (on_click) b.on_click.add_listener(std::move(on_click));
    return b;
}

Image& progress_bar(SceneObject& parent, std::string name, Vec2 anchor, Vec2 position, Vec2 size) {
    SceneObject& bg =
        panel(parent, std::move(name), anchor, position, size, palette::panel_light, "ui/rounded");
    SceneObject& fill = stretched(bg, "fill", 4.f);
    Image& img = image(fill, palette::accent);
    img.fill_method = FillMethod::Horizontal;
    img.fill_amount = 0.f;
    // The fill is returned, not the background, so the caller moves the bar through fill_amount;
    // to hide or move the whole bar, use the fill's parent.
    return img;
}

SceneObject& lock_icon(SceneObject& parent, std::string name, Vec2 anchor, Vec2 position, float size,
                       Color color) {
    SceneObject& icon = node(parent, std::move(name), anchor, position, {size, size});
    // The body is drawn after the shackle and hides its lower half.
    image(node(icon, "shackle", anchor::top, {0, 0}, {size * 0.6f, size * 0.62f}), color, "ui/ring");
    // The parts are shares of the icon's size: at 100 the body is 56 high and the shackle 62,
    // together more than the icon, so they overlap.
    SceneObject& body = panel(icon, "body", anchor::bottom, {0, 0}, {size * 0.82f, size * 0.56f}, color);
    // Sized from the whole icon, not from the body, and coloured like the backdrop to look like a
    // hole.
    image(node(body, "keyhole", anchor::center, {0, 0}, {size * 0.15f, size * 0.15f}), palette::backdrop,
          "ui/circle");
    return icon;
}

}  // namespace holdout::ui
