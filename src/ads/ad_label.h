#pragma once
// Hides an advertising marker of the interface while ads are off: no network, or an ad
// setting that shows no full-screen ads outside the level end.

#include "platform/engine/component.h"

namespace holdout {

class AdLabel final : public Component {
  public:
    void awake() override { hide_when_ads_are_off(); }
    void start() override { hide_when_ads_are_off(); }
    void on_enable() override { hide_when_ads_are_off(); }

  private:
    void hide_when_ads_are_off();
};

}  // namespace holdout
