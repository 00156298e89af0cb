#pragma once
// A fixed right-to-left text, shaped once when it first runs, for the text on its own object.

#include <string>

#include "platform/engine/component.h"

namespace holdout {

class Fix3dTextCS : public Component {
  public:
    std::string text;
    bool tashkeel = true;
    bool hinduNumbers = true;

    void start() override;
};

}  // namespace holdout
