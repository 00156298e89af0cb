#pragma once
// The background of a language button: the `selected` sprite while its language is the current
// one, `UnSelected` otherwise, checked each time the button shows.

#include <string>

#include "platform/engine/component.h"

namespace holdout {

class languageBG : public Component {
  public:
    std::string selected;
    std::string UnSelected;

    void on_enable() override;
};

}  // namespace holdout
