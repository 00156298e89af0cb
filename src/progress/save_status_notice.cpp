/*
 * Polls the store's save state at each update and keeps a panel up while it is anything but Saved.
 * The first Saved state after a failure swaps in the saved-again text and sets a hide time, and a
 * later update hides the panel once that time is reached.
 */
#include "progress/save_status_notice.h"

#include "platform/engine/world.h"

namespace holdout {

void SaveStatusNotice::update() {
    const PrefsStore::SaveState state = world().prefs().save_state();
    if (state != PrefsStore::SaveState::Saved) {
        failing_ = true;
        // Cancels a pending hide, so a new failure during the saved-again message keeps the panel
        // up.
        hide_at_ = -1.0;
        show(state == PrefsStore::SaveState::NoSpace ? kNoSpaceText : kFailingText);
        return;
    }
    const double now = world().clock().unscaled_time();
    if (failing_) {
        failing_ = false;
        hide_at_ = now + saved_again_seconds;
        show(kSavedAgainText);
    } else if (hide_at_ >= 0.0 && time_reached(now, hide_at_)) {
        hide_at_ = -1.0;
        if (SceneObject* p = panel.get()) p->set_active(false);
    }
}

void SaveStatusNotice::show(const char* text) {
    if (Text* t = message.get()) t->text = text;
    if (SceneObject* p = panel.get()) p->set_active(true);
}

}  // namespace holdout
