#pragma once
// Calls its listeners each time its object becomes active: how a scene ties a reaction to a
// panel showing, where scene data would bind an event to it.

#include <functional>
#include <vector>

#include "platform/engine/component.h"

namespace holdout {

class EnableEvent final : public Component {
  public:
    void add_listener(std::function<void()> listener) { listeners_.push_back(std::move(listener)); }
    void on_enable() override;

  private:
    std::vector<std::function<void()>> listeners_;
};

}  // namespace holdout
