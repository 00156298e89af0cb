#include "menus/language_apply.h"

#include "platform/engine/world.h"
#include "progress/prefs_keys.h"

namespace holdout {

void language_apply::apply() {
    world().prefs().set_int(keys::kLanguageSelected, language_id);
    if (SceneObject* manager = language_manager.get())
        manager->send_message("language_has_been_changed", {}, false);
}

}  // namespace holdout
