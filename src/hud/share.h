#pragma once
// The bridge to the device's share function: the game's title and an invitation with its
// store page.

#include <string>

#include "platform/engine/scene_object.h"
#include "platform/engine/ui/graphic.h"

namespace holdout {

class Share final : public Component {
  public:
    std::string title = "Holdout";  // the game's display title
    Ref<Text> notice;               // tells the player where the text went; shown after a share
    float notice_seconds = 4.f;     // how long the notice stays

    void share_game();
    // The invitation as shared, with the store page at the end.
    static std::string invitation();

    bool receive_message(std::string_view name, const MessageArg& arg) override;

  private:
    void hide_notice();
};

}  // namespace holdout
