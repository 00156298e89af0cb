#pragma once
// Plays its object's audio source when a scene event asks.

#include "platform/engine/component.h"

namespace holdout {

class FooterSound final : public Component {
  public:
    void PLaySound();

    bool receive_message(std::string_view name, const MessageArg& arg) override;
};

}  // namespace holdout
