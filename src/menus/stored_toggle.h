#pragma once
// A settings switch kept under an int key: pressing it flips between two stored values and
// shows the caption of the value now stored (the frame cap's "30" / "60", or "OFF" / "ON").

#include <string>

#include "platform/engine/component.h"
#include "platform/engine/object_ref.h"
#include "platform/engine/ui/graphic.h"

namespace holdout {

class StoredToggle final : public Component {
  public:
    std::string key;
    int off_value = 0;
    int on_value = 1;
    int default_value = 0;  // what a missing key means
    std::string off_caption = "OFF";
    std::string on_caption = "ON";
    Ref<Text> state_text;

    void on_enable() override { show(); }
    void toggle();
    bool is_on() const;

  private:
    void show();
};

}  // namespace holdout
