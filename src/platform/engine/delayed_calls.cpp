/*
 * Holds delayed calls and runs those whose time has come. During a run, new calls go to a second
 * list and cancelled ones just lose their owner, so the list being walked never grows or shrinks;
 * both are settled when the walk ends.
 */
#include "platform/engine/delayed_calls.h"

#include <algorithm>

#include "platform/engine/game_clock.h"

namespace holdout {

void DelayedCalls::schedule(Component* owner, MethodId id, std::function<void()> call, double due,
                            float period) {
    Call entry{owner, id, std::move(call), due, period};
    (running_ ? added_while_running_ : calls_).push_back(std::move(entry));
}

void DelayedCalls::cancel(const Component* owner, const MethodId* id) {
    auto matches = [&](const Call& c) { return c.owner == owner && (!id || c.id == *id); };
    for (Call& c : calls_)
        if (matches(c)) c.owner = nullptr;
    std::erase_if(added_while_running_, matches);
}

bool DelayedCalls::is_scheduled(const Component* owner, const MethodId& id) const {
    auto matches = [&](const Call& c) { return c.owner == owner && c.id == id; };
    return std::any_of(calls_.begin(), calls_.end(), matches) ||
           std::any_of(added_while_running_.begin(), added_while_running_.end(), matches);
}

void DelayedCalls::run_due(double now) {
    running_ = true;
    // Indexing, not iterators: a call may cancel others, which only clears their owner.
    for (size_t i = 0; i < calls_.size(); ++i) {
        if (!calls_[i].owner || !time_reached(now, calls_[i].due)) continue;
        if (calls_[i].period >= 0.f) {
            // Counted from the old due time, so late frames add no drift: period 0.5, due at 1.0
            // and run at 1.2, is next due at 1.5. The floor keeps a zero period moving forward.
            calls_[i].due += std::max(calls_[i].period, 1e-4f);
            auto call = calls_[i].call;  // the call may cancel itself
            call();
        } else {
            auto call = std::move(calls_[i].call);
            // Cleared before the call, so the method no longer counts as scheduled while it runs
            // and can schedule itself again.
            calls_[i].owner = nullptr;
            call();
        }
    }
    running_ = false;
    std::erase_if(calls_, [](const Call& c) { return !c.owner; });
    for (Call& c : added_while_running_) calls_.push_back(std::move(c));
    added_while_running_.clear();
}

}  // namespace holdout
