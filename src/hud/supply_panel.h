#pragma once
// The in-level supply panel opened when an item runs out: shows the counts and returns to
// the panel that opened it.

#include "platform/engine/scene_object.h"
#include "platform/engine/ui/graphic.h"

namespace holdout {

class SupplyPanel final : public Component {
public:
    ObjectRef prev_panel;
    Ref<Text> air_strikes_text, med_kits_text;

    void on_enable() override;
    void set_prev_panel(ObjectRef panel) { prev_panel = panel; }
    void back_pressed();

    bool receive_message(std::string_view name, const MessageArg& arg) override;
};

}  // namespace holdout
