#include "platform/engine/enable_event.h"

namespace holdout {

void EnableEvent::on_enable() {
    // A copy: a listener may add another, which then waits for the next activation.
    std::vector<std::function<void()>> listeners = listeners_;
    for (const auto& listener : listeners) listener();
}

}  // namespace holdout
