#pragma once
// An advertising element that hides itself while the remote ad setting is 0.

#include "platform/engine/component.h"

namespace holdout {

class can_enable final : public Component {
  public:
    void on_enable() override;
    void start() override;

  private:
    void check();
};

}  // namespace holdout
