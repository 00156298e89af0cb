#pragma once
// A horizontal health bar that shrinks toward its left end, redrawn by "change_health" with a
// value in percent.

#include "platform/engine/scene_object.h"

namespace holdout {

class health_bar_controller final : public Component {
  public:
    // The bar's foreground: 3 units wide with its pivot at its centre.
    ObjectRef fg_object;

    void change_health(int health_value);

    bool receive_message(std::string_view name, const MessageArg& arg) override;
};

}  // namespace holdout
