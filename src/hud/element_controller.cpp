/*
 * Keeps a window of consecutive entries active and the rest inactive. Stepping moves the window's
 * first index by one and wraps at both ends, then a pass over the whole list switches each entry
 * and lays out the visible ones.
 */
#include "hud/element_controller.h"

#include <algorithm>

#include "platform/engine/ui/graphic.h"

namespace holdout {

namespace {

Color to_color(Color32 c) {
    return Color::rgba(c.r, c.g, c.b, c.a);
}

Text* first_label_in_children(SceneObject& entry) {
    for (const auto& child : entry.children())
        if (Text* t = child->get_component_in_children<Text>(true)) return t;
    return nullptr;
}

}  // namespace

void ElementController::start() {
    UpdateElementVisibility();
}

int ElementController::last_first_index() const {
    // With 5 elements and 3 shown this is 2; with fewer elements than places it is 0, and both
    // steps then stay at 0.
    return std::max(0, static_cast<int>(elements.size()) - elementsToShow);
}

void ElementController::NextElements() {
    ++currentIndex;
    if (currentIndex > last_first_index()) currentIndex = 0;
    UpdateElementVisibility();
}

void ElementController::PreviousElements() {
    --currentIndex;
    if (currentIndex < 0) currentIndex = last_first_index();
    UpdateElementVisibility();
}

void ElementController::UpdateElementVisibility() {
    for (size_t i = 0; i < elements.size(); ++i) {
        SceneObject* entry = elements[i].get();
        if (!entry) continue;
        const int index = static_cast<int>(i);
        const bool shown = currentIndex <= index && index < currentIndex + elementsToShow;
        entry->set_active(shown);
        // The second entry of the window gets the highlight: with three shown from index 2, that
        // is entry 3.
        if (shown) lay_out(*entry, index == currentIndex + 1);
    }
}

void ElementController::lay_out(SceneObject& entry, bool centre) {
    CenterElement = centre;
    CurrentColor = centre ? Selected : UnSelected;
    const float s = centre ? centerElementScale : sideElementScale;
    entry.set_local_scale({s, s, 1.f});
    if (Text* label = first_label_in_children(entry)) label->color = to_color(CurrentColor);
    // The localisation component of the entry answers this by showing its text in its language.
    if (centre) entry.send_message("apply_language", {}, false);
}

}  // namespace holdout
