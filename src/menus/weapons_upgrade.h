#pragma once
// The armory's upgrade panel: the chosen weapon with its upgrade rows.

#include <vector>

#include "platform/engine/run_state.h"
#include "platform/engine/scene_object.h"

namespace holdout {

class weapons_upgrade final : public Component {
  public:
    int current_weapon = 0;
    static inline RunState<bool> is_weapon_selection{false};
    std::vector<ObjectRef> guns;  // one view per weapon number, entry 0 included
    ObjectRef weapons_selection_panel;

    void on_enable() override;

    void activate_weapon(int num);
    void disable_all();
    void show_total_coins();
    void back_pressed();

    bool receive_message(std::string_view name, const MessageArg& arg) override;
};

}  // namespace holdout
