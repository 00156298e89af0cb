#include "audio_language/fix3d_text_cs.h"

#include "platform/engine/scene_object.h"
#include "platform/engine/ui/graphic.h"
#include "platform/services/icu_text_shaper.h"

namespace holdout {

// The engine draws every text through Text, in the world's interface or on a 3D panel alike.
void Fix3dTextCS::start() {
    Text* label = object().get_component<Text>();
    if (!label) return;
    label->text = text_shaper(world()).shape(text, ShapeOptions{tashkeel, hinduNumbers});
    label->right_to_left = true;
}

}  // namespace holdout
