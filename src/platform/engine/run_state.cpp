#include "platform/engine/run_state.h"

#include <vector>

namespace holdout {

namespace {
std::vector<std::function<void()>>& resets() {
    static std::vector<std::function<void()>> all;
    return all;
}
}  // namespace

void register_run_state_reset(std::function<void()> reset) { resets().push_back(std::move(reset)); }

void reset_run_state() {
    for (auto& reset : resets()) reset();
}

}  // namespace holdout
