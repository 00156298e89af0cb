#include "platform/engine/ui/button.h"

#include "platform/engine/scene_object.h"

namespace holdout {

void ClickEvent::invoke() const {
    // A listener may clear the listeners (or destroy the button): run a copy.
    auto listeners = listeners_;
    for (auto& listener : listeners) listener();
}

void Button::awake() {
    if (auto* g = object().get_component<Graphic>()) {
        target_ = Ref<Graphic>(g);
        base_color_ = g->color;
    }
}

void Button::update() {
    // Keep the tint in step with the state; others may change the image colour meanwhile.
    Graphic* g = target_.get();
    if (!g) return;
    bool want_tint = pressed_ || !interactable;
    if (!want_tint && tinted_) {
        g->color = base_color_;
        tinted_ = false;
    } else if (want_tint && !tinted_) {
        base_color_ = g->color;
        g->color = base_color_ * (interactable ? pressed_tint : disabled_tint);
        tinted_ = true;
    }
}

// A button hidden while held gets no pointer up; shown again, it must not look held.
// update() puts the colour back once it runs again.
void Button::on_disable() {
    pressed_ = false;
}

void Button::on_pointer_down(const PointerEvent&) {
    if (interactable) pressed_ = true;
}

void Button::on_pointer_up(const PointerEvent&) {
    pressed_ = false;
}

void Button::on_pointer_click(const PointerEvent&) {
    press();
}

void Button::press() {
    if (!interactable || !is_active_and_enabled()) return;
    on_click.invoke();
}

}  // namespace holdout
