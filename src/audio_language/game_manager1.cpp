#include "audio_language/game_manager1.h"

#include "platform/engine/world.h"
#include "progress/prefs_keys.h"

namespace holdout {

void GameManager1::awake() {
    PrefsStore& prefs = world().prefs();
    isMusicMute = prefs.get_string(keys::kMusic, keys::kNotMuted) == keys::kMuted;
    isSoundMute = prefs.get_string(keys::kSound, keys::kNotMuted) == keys::kMuted;
}

}  // namespace holdout
