#pragma once
// An object that closes itself a while after each time it is shown, such as a short notice.

#include "platform/engine/scene_object.h"

namespace holdout {

class diable_after final : public Component {
  public:
    float disable_after = 1.5f;  // scaled seconds

    void on_enable() override;
    // A close still pending from an earlier showing must not cut the next one short.
    void on_disable() override;

    void disable();
};

}  // namespace holdout
