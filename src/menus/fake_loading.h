#pragma once
// The boot scene's timed bar: fills over `timeToLoad` seconds, then lets the menu appear.

#include "menus/preloadingscene.h"
#include "platform/engine/ui/graphic.h"

namespace holdout {

class fake_loading final : public Component {
  public:
    float timeToLoad = 5.f;  // seconds to fill; then the elapsed time while running
    Ref<Image> buttonToLoad;
    bool canRun = true;
    float originalTime = 0.f;
    Ref<preloadingscene> preloadingscene_script;

    void on_enable() override;
    void update() override;
    void AssignImage();
};

}  // namespace holdout
