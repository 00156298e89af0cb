#pragma once
// Hides an advertising marker in the interface when ads are off: without network, or while the
// remote ad setting is 1 or less.

#include "ads/can_enable.h"
#include "platform/engine/component.h"

namespace holdout {

class AdLabel final : public Component {
  public:
    AdSettingReader ad_setting;  // none: read as 0, ads off

    void awake() override;
    void on_enable() override;
    void start() override;

  private:
    void check();
};

}  // namespace holdout
