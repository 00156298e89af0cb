#pragma once
// Advertising elements that hide themselves while the remote ad setting turns ads off:
// `can_enable` while the setting is 0, `AdLabel` also without network or at a setting of 1.

#include <functional>

#include "platform/engine/component.h"

namespace holdout {

// Reads the remote ad setting at the moment of the decision; the ad orchestration hands it in.
using AdSettingReader = std::function<int()>;

class can_enable final : public Component {
  public:
    AdSettingReader ad_setting;  // none: the element stays as it is

    void on_enable() override;
    void start() override;

  private:
    void check();
};

}  // namespace holdout
