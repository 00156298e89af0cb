#pragma once
// A right-to-left text and its two shaping flags, carried for whoever shows it.

#include <string>

#include "platform/engine/component.h"

namespace holdout {

class FixGUITextCS : public Component {
  public:
    std::string text;
    bool tashkeel = true;
    bool hinduNumbers = true;
};

}  // namespace holdout
