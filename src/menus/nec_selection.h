#pragma once
// The coin offer panel: opened when coins are short, it returns to the panel that sent the
// player there.

#include "platform/engine/scene_object.h"

namespace holdout {

class nec_selection final : public Component {
  public:
    ObjectRef prev_panel;

    void set_prev_panel(ObjectRef setter_obj) { prev_panel = setter_obj; }
    void ok_pressed();
    // Coins for a rewarded video: the video offers are not in the game yet.
    void get_coins_pressed();

    bool receive_message(std::string_view name, const MessageArg& arg) override;

  private:
    void click();
};

}  // namespace holdout
