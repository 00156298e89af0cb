#pragma once
// A crate that, on scene events, switches on its contents and its sound.

#include <vector>

#include "platform/engine/scene_object.h"

namespace holdout {

class ScifiCrate final : public Component {
  public:
    std::vector<ObjectRef> objs;  // the contents

    void OnThem();
    void playSound();

    bool receive_message(std::string_view name, const MessageArg& arg) override;
};

}  // namespace holdout
