#pragma once
// A caption picked at random from a list when it first runs.

#include <string>
#include <vector>

#include "platform/engine/scene_object.h"
#include "platform/engine/ui/graphic.h"

namespace holdout {

class show_random_texts final : public Component {
  public:
    std::vector<std::string> texts;
    Ref<Text> my_text;
    int random_number = 0;

    void start() override;
};

}  // namespace holdout
