#pragma once
// The caption of the radio line being heard, low in the middle of the screen, in the stored
// language. It shows with the sound switched off too, so the lines are never lost. Sounds that
// tell the player something get a bracketed caption on the same line; one of those waits for the
// caption showing before it, while a radio line takes the line at once.

#include <deque>
#include <string>
#include <string_view>

#include "level/callout_captions.h"
#include "platform/engine/object_ref.h"
#include "platform/engine/ui/graphic.h"

namespace holdout {

class RadioCaption final : public Component, public CalloutCaptions {
  public:
    Ref<Text> text;
    ObjectRef panel;            // the backing of the caption, shown while a line is up
    float min_seconds = 1.5f;   // long enough to read a short line
    float hold_seconds = 0.3f;  // after the line has ended
    size_t max_waiting = 3;     // sound captions beyond this are dropped: they would come too late

    void start() override;  // hidden until the first line
    void update() override;
    // A radio line's id or a sound's id (audio_language/sound_captions.h).
    void show_caption(std::string_view line_id, float seconds) override;

    bool showing() const { return showing_; }
    // The caption of a line or a sound in the language the player chose.
    std::string caption_text(std::string_view line_id) const;

  private:
    struct Waiting {
        std::string id;
        float seconds;
    };
    void show_now(std::string_view id, float seconds);
    void set_shown(bool shown);

    bool showing_ = false;
    std::string shown_id_;
    double hide_at_ = 0.0;  // unscaled seconds: the voice plays on while the game is paused
    std::deque<Waiting> waiting_;
};

}  // namespace holdout
