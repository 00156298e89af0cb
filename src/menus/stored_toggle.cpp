/*
 * Reads the state back from the stored int at each use, so the caption shown after a press follows
 * the store.
 */
#include "menus/stored_toggle.h"

#include "audio_language/langauge_changer_ui_text.h"
#include "platform/engine/world.h"

namespace holdout {

bool StoredToggle::is_on() const {
    // A stored number equal to neither value counts as off.
    return world().prefs().get_int(key, default_value) == on_value;
}

void StoredToggle::toggle() {
    world().prefs().set_int(key, is_on() ? off_value : on_value);
    show();
    if (SceneObject* camera = world().main_camera()) camera->send_message("Click", {}, false);
}

void StoredToggle::show() {
    if (Text* t = state_text.get())
        Langauge_Changer_UI_Text::show_key(*t, is_on() ? on_caption : off_caption);
}

}  // namespace holdout
