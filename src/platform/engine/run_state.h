#pragma once
// Values the game shares for one run of the program (a mission number, mute switches).
// Each is a static member declared through RunState, which remembers its initial value so
// that reset_run_state() gives every test a fresh run.

#include <functional>
#include <utility>

namespace holdout {

// Returns a key for unregister_run_state_reset().
int register_run_state_reset(std::function<void()> reset);
void unregister_run_state_reset(int key);
void reset_run_state();

template <typename T>
class RunState {
  public:
    explicit RunState(T initial) : value_(initial), initial_(std::move(initial)) {
        key_ = register_run_state_reset([this] { value_ = initial_; });
    }
    // Statics outlive every reset, but a RunState with a shorter life must not be reset after it.
    ~RunState() { unregister_run_state_reset(key_); }
    RunState(const RunState&) = delete;
    RunState& operator=(const RunState&) = delete;

    RunState& operator=(T value) {
        value_ = std::move(value);
        return *this;
    }
    operator const T&() const { return value_; }
    const T& get() const { return value_; }
    T& get() { return value_; }
    RunState& operator+=(const T& d) {
        value_ += d;
        return *this;
    }
    RunState& operator-=(const T& d) {
        value_ -= d;
        return *this;
    }
    RunState& operator++() {
        ++value_;
        return *this;
    }

  private:
    T value_;
    T initial_;
    int key_ = 0;
};

}  // namespace holdout
