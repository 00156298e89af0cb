#pragma once
// A level's music: starts the object's audio source when it first runs and swaps between the
// level's two tracks on request.

#include <optional>

#include "platform/engine/audio_backend.h"
#include "platform/engine/component.h"

namespace holdout {

class ingame_music final : public Component {
  public:
    std::optional<AudioClip> clip1;
    std::optional<AudioClip> clip2;

    void start() override;
    // Track 1 for i == 1, track 2 for any other value, from its beginning.
    void change_music(int i);

    bool receive_message(std::string_view name, const MessageArg& arg) override;
};

}  // namespace holdout
