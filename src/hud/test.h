#pragma once
// Shows the zoom of the weapon carried into the level, as "40X" for a zoom of 4.

#include <string>

#include "platform/engine/scene_object.h"
#include "platform/engine/ui/graphic.h"

namespace holdout {

class test final : public Component {
  public:
    Ref<Text> zoom_level_text;

    void start() override;
    void onlick_more_games() {}
    void open_more_games1() {}

    static std::string zoom_caption(int zoom);
};

}  // namespace holdout
