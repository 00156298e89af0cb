#pragma once
// An Arabic sample text, carried for whoever shows it.

#include <string>

#include "platform/engine/component.h"

namespace holdout {

class SetArabicTextExample : public Component {
  public:
    std::string text;
};

}  // namespace holdout
