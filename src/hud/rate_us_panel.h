#pragma once
// The buttons of a rate panel. The main menu also uses it as its exit prompt.

#include "platform/engine/scene_object.h"

namespace holdout {

class rate_us_panel final : public Component {
  public:
    ObjectRef mainmenuPanel;  // the menu page hidden while the panel is open; none in a level

    void on_enable() override;

    void YesPressed();
    void NoPressed();
    void rate_us_pressed();
    void rate_us_ingame_pressed();
    void close_ingame_pressed();
    void close_main_menu_pressed();

    bool receive_message(std::string_view name, const MessageArg& arg) override;

  private:
    void play_click_sound();
};

}  // namespace holdout
