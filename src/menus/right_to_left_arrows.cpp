#include "menus/right_to_left_arrows.h"

#include <string>

#include "audio_language/langauge_changer_ui_text.h"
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

void RightToLeftArrows::follow_language() {
    const bool wanted = shown_right_to_left(world());
    if (wanted == mirrored_) return;
    mirrored_ = wanted;
    // Mirroring twice puts every control back where it was built.
    for (const ObjectRef& control : controls)
        if (SceneObject* o = control.get()) mirror(*o);
}

void RightToLeftArrows::mirror(SceneObject& control) const {
    if (auto* rt = control.get_component<RectTransform>()) {
        const float min_x = rt->anchor_min.x;
        rt->anchor_min.x = 1.f - rt->anchor_max.x;
        rt->anchor_max.x = 1.f - min_x;
        rt->pivot.x = 1.f - rt->pivot.x;
        rt->anchored_position.x = -rt->anchored_position.x;
    }
    if (!turn_glyphs) return;
    Text* caption = control.get_component_in_children<Text>(true);
    if (!caption) return;
    auto* words = caption->object().get_component<Langauge_Changer_UI_Text>();
    const std::string shown = words && words->save_orignal_word ? words->temp : caption->text;
    const std::string turned = turned_glyph(shown);
    Langauge_Changer_UI_Text::show_key(*caption, turned);
    // A bare glyph has no translation, and the label shows its key as it is whenever it shows
    // again: so now too, without the shaper's mirroring of a right-to-left line.
    caption->text = turned;
}

}  // namespace holdout
