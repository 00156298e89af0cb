#pragma once
// Delayed and repeating calls of component methods, in scaled time.

#include <functional>
#include <vector>

#include "platform/engine/component.h"

namespace holdout {

class DelayedCalls {
  public:
    void schedule(Component* owner, MethodId id, std::function<void()> call, double due, float period);
    void cancel(const Component* owner, const MethodId* id);  // id nullptr: every call of owner
    bool is_scheduled(const Component* owner, const MethodId& id) const;
    // Runs every call due at `now`; calls scheduled meanwhile wait for the next run.
    void run_due(double now);
    size_t size() const { return calls_.size(); }

  private:
    struct Call {
        Component* owner;  // cleared when cancelled; calls end with their component
        MethodId id;
        std::function<void()> call;
        double due;
        float period;  // < 0: once
    };
    std::vector<Call> calls_;
    std::vector<Call> added_while_running_;
    bool running_ = false;
};

}  // namespace holdout
