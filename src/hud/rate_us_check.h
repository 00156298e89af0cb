#pragma once
// A button that opens the store page while the player may still rate, and the more-games page
// once the player has declined.

#include <string>

#include "platform/engine/scene_object.h"
#include "platform/engine/ui/graphic.h"

namespace holdout {

class rate_us_check final : public Component {
  public:
    Ref<Image> icon;         // the button's icon; none leaves it as it is
    std::string more_Games;  // sprite of the icon once the player has declined

    void on_enable() override;
    void start() override;

    void Do_Rate_Us_Things();
    void call_listner();

  private:
    bool started = false;
};

}  // namespace holdout
