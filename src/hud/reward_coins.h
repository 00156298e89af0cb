#pragma once
// A menu panel that covers the menu page under it while it is open and brings it back on OK.

#include "ads/ad_types.h"
#include "platform/engine/component.h"
#include "platform/engine/object_ref.h"

namespace holdout {

class reward_coins final : public Component {
  public:
    ObjectRef main_menu_panel, setting_menu_panel, level_selection_panel, character_Selection;
    ObjectRef prev_panel;

    void on_enable() override;
    void start() override;

    void set_prev_panel(ObjectRef setter_obj) { prev_panel = setter_obj; }
    void ok_pressed();
    void Show_Banner(BANNERTYPE) {}
    void Hide_Banner() {}

    bool receive_message(std::string_view name, const MessageArg& arg) override;

  private:
    void cover(const ObjectRef& page);
};

}  // namespace holdout
