/*
 * Keeps callbacks under increasing keys and runs them in that order.
 */
#include "platform/engine/run_state.h"

#include <map>

namespace holdout {

namespace {
struct Resets {
    std::map<int, std::function<void()>> by_key;  // in registration order
    int next_key = 1;
};
// Built on first use, so a static RunState in another source file can register before main()
// whatever the initialisation order.
Resets& resets() {
    static Resets all;
    return all;
}
}  // namespace

int register_run_state_reset(std::function<void()> reset) {
    Resets& r = resets();
    int key = r.next_key++;
    r.by_key.emplace(key, std::move(reset));
    return key;
}

void unregister_run_state_reset(int key) {
    resets().by_key.erase(key);
}

void reset_run_state() {
    for (auto& [key, reset] : resets().by_key) reset();
}

}  // namespace holdout
