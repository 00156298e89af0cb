#pragma once
// A notification without arguments that components subscribe to while they are active, such as
// "show the promotion picture". The raiser never knows who listens. A subscriber that leaves
// during a raise is not called after it left; one that joins during a raise waits for the next.

#include <functional>
#include <utility>
#include <vector>

namespace holdout {

class Notification {
  public:
    using Token = int;

    Token subscribe(std::function<void()> listener) {
        listeners_.push_back({++last_token_, std::move(listener)});
        return last_token_;
    }
    void unsubscribe(Token token) {
        for (auto& entry : listeners_)
            if (entry.token == token) entry.listener = nullptr;
        if (raising_ == 0) std::erase_if(listeners_, [](const Entry& e) { return !e.listener; });
    }
    void raise() {
        ++raising_;
        for (size_t i = 0, n = listeners_.size(); i < n; ++i)
            if (auto listener = listeners_[i].listener) listener();
        --raising_;
        std::erase_if(listeners_, [](const Entry& e) { return !e.listener; });
    }
    bool has_subscribers() const {
        for (const auto& entry : listeners_)
            if (entry.listener) return true;
        return false;
    }
    // Forgets every subscriber, e.g. between tests.
    void clear() { listeners_.clear(); }

  private:
    struct Entry {
        Token token;
        std::function<void()> listener;
    };
    std::vector<Entry> listeners_;
    Token last_token_ = 0;
    int raising_ = 0;
};

}  // namespace holdout
