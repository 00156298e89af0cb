#pragma once
// The boot controller: asks for consent once, initialises the stored progress, and loads
// the menu in the background while the timed bar fills.

#include <memory>

#include "platform/engine/scene_manager.h"
#include "platform/engine/scene_object.h"

namespace holdout {

class preloadingscene final : public Component {
  public:
    bool can_show_direct_rate_us = false;
    bool doNotIncreaseCoins = false;
    ObjectRef ads_obj;
    ObjectRef loading_panel;
    ObjectRef dialog;
    std::shared_ptr<SceneLoad> asyncOperation;
    int default_coins = 10;

    void awake() override;
    void on_enable() override;
    void start() override;

    void yes_consent(bool temp);
    void consent_taken();
    void start_loading();
    void now_start();
    void set_player_prefs();
    void MakeTestingModeEnable();

    bool receive_message(std::string_view name, const MessageArg& arg) override;

  private:
    void forward_consent(bool given);
    int testing_coins() const { return doNotIncreaseCoins ? 20 : 999999; }
};

}  // namespace holdout
