#pragma once
// Resumable routines on C++20 coroutines, owned by a component.
//
//   Routine fade() { co_await wait_seconds(0.5f); ...; co_await next_frame(); }
//   start_routine(fade());
//
// A routine runs at once up to its first wait, then is resumed by the world's frame loop.

#include <coroutine>
#include <cstdint>
#include <exception>
#include <memory>

namespace holdout {

class SceneLoad;

// Work that finishes on a later frame, such as a download; a routine may wait for it.
class Pending {
  public:
    virtual ~Pending() = default;
    virtual bool is_done() const = 0;
};

enum class WaitKind { None, NextFrame, ScaledSeconds, RealSeconds, SceneLoad, Pending };

struct WaitState {
    WaitKind kind = WaitKind::None;
    double until = 0.0;  // clock time at which to resume, for the two kinds of seconds
    float seconds = 0.f;
    std::shared_ptr<const SceneLoad> load;
    std::shared_ptr<const Pending> pending;
};

class Routine {
  public:
    struct promise_type {
        WaitState wait;
        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& other) noexcept : handle_(other.release()) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            if (handle_) handle_.destroy();
            handle_ = other.release();
        }
        return *this;
    }
    ~Routine() {
        if (handle_) handle_.destroy();
    }
    Handle release() {
        Handle h = handle_;
        handle_ = nullptr;
        return h;
    }
    bool valid() const { return static_cast<bool>(handle_); }

  private:
    Handle handle_;
};

// Awaitables. Each records what the routine waits for; the scheduler fills in `until`.
struct WaitAwaitable {
    WaitState state;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) noexcept { h.promise().wait = state; }
    void await_resume() const noexcept {}
};

inline WaitAwaitable next_frame() {
    return {{WaitKind::NextFrame, 0.0, 0.f, nullptr, nullptr}};
}
inline WaitAwaitable wait_seconds(float s) {
    return {{WaitKind::ScaledSeconds, 0.0, s, nullptr, nullptr}};
}
inline WaitAwaitable wait_real_seconds(float s) {
    return {{WaitKind::RealSeconds, 0.0, s, nullptr, nullptr}};
}
WaitAwaitable wait_for(const std::shared_ptr<SceneLoad>& load);
inline WaitAwaitable wait_for(std::shared_ptr<const Pending> pending) {
    return {{WaitKind::Pending, 0.0, 0.f, nullptr, std::move(pending)}};
}

using RoutineId = uint64_t;

}  // namespace holdout
