#include "menus/right_to_left_mirror.h"

#include <string>

#include "audio_language/translated_text.h"
#include "platform/engine/ui/graphic.h"
#include "platform/engine/ui/rect_transform.h"
#include "platform/engine/world.h"

namespace holdout {

namespace {

// "<" and ">" trade places; any other caption stays.
std::string turned_glyph(const std::string& caption) {
    if (caption == "<") return ">";
    if (caption == ">") return "<";
    return caption;
}

}  // namespace

void RightToLeftMirror::follow_language() {
    const bool wanted = shown_right_to_left(world());
    if (wanted == mirrored_) return;
    mirrored_ = wanted;
    // Mirroring twice puts every control back where it was built.
    for (const ObjectRef& control : controls)
        if (SceneObject* o = control.get()) mirror(*o);
}

void RightToLeftMirror::mirror(SceneObject& control) const {
    if (auto* rt = control.get_component<RectTransform>()) {
        const float min_x = rt->anchor_min.x;
        rt->anchor_min.x = 1.f - rt->anchor_max.x;
        rt->anchor_max.x = 1.f - min_x;
        rt->pivot.x = 1.f - rt->pivot.x;
        rt->anchored_position.x = -rt->anchored_position.x;
    }
    if (!turn_glyphs) return;
    // A bare glyph is no word to translate: it is turned by hand, and turned back the same way.
    if (Text* caption = control.get_component_in_children<Text>(true))
        caption->text = turned_glyph(caption->text);
}

}  // namespace holdout
