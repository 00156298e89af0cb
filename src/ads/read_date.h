#pragma once
// Fetches the remote ad setting, the one number that turns placements on and off. It sits on
// the persistent ad object, so a fetch still under way when the boot scene unloads is heard.

#include "platform/engine/component.h"
#include "platform/engine/run_state.h"
#include "platform/services/remote_config.h"

namespace holdout {

class read_date final : public Component, public RemoteConfigListener {
  public:
    static inline RunState<int> MyAdSettingValue{0};

    void awake() override;
    void on_disable() override;
    void FetchCompleted(const RemoteConfigResponse& response);
    void on_fetch_completed(const RemoteConfigResponse& response) override { FetchCompleted(response); }
};

}  // namespace holdout
