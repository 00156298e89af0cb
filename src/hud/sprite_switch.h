#pragma once
// The two icons of a music or sound switch: `image_2` while the stored switch is off.

#include <string>

#include "platform/engine/scene_object.h"
#include "platform/engine/ui/graphic.h"

namespace holdout {

class sprite_switch final : public Component {
  public:
    std::string image_1;  // sprite while on
    std::string image_2;  // sprite while switched off
    Ref<Image> image_com;

    void sprite_swap();   // follows "Music"
    void sprite_swap2();  // follows "Sound"

    bool receive_message(std::string_view name, const MessageArg& arg) override;

  private:
    void show_for(std::string_view key);
};

}  // namespace holdout
