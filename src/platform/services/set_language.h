#pragma once
// The localisation package's per-object language: names one language and can make it current.

#include <string>

#include "platform/engine/component.h"

namespace holdout {

class SetLanguage : public Component {
  public:
    std::string language;  // as the language files name it, e.g. "Arabic"

    void apply();
};

}  // namespace holdout
