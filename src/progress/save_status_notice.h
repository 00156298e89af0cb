#pragma once
// Tells the player, on every screen, while progress cannot be saved, and for a few seconds once it
// is saved again. It watches the progress store's last commit; the builder puts it on a persistent
// object that stays active and hands it the panel to show and the text to fill.

#include "platform/engine/scene_object.h"
#include "platform/engine/ui/graphic.h"

namespace holdout {

class SaveStatusNotice final : public Component {
  public:
    static constexpr const char* kNoSpaceText =
        "Progress cannot be saved: this device is full. Free some space to keep your progress.";
    static constexpr const char* kFailingText =
        "Progress cannot be saved right now. It is kept and saved as soon as possible.";
    static constexpr const char* kSavedAgainText = "Progress saved again";

    ObjectRef panel;  // shown while there is something to say
    Ref<Text> message;
    float saved_again_seconds = 4.f;  // real seconds, so that a paused game still hides it

    void update() override;

  private:
    void show(const char* text);

    bool failing_ = false;
    double hide_at_ = -1.0;  // unscaled seconds; below zero when nothing is to be hidden
};

}  // namespace holdout
