#pragma once
// Timed routines: C++20 coroutines that wait on game time, for the next frame,
// or until a condition holds (a download finishing).
//
//   Routine Fetcher::fetch() {
//       co_await wait_seconds(2.0f);
//       std::shared_ptr<Download> reply = start_download(url);
//       const Download* pending = reply.get();  // the frame keeps reply alive
//       co_await wait_until([pending] { return pending->done(); });
//       ...
//   }
//   start_routine(fetch());
//
// Routines are resumed by the world in the timed-call phase of the frame.
// A condition lambda must not own resources (capture raw pointers to what the
// routine's frame keeps alive): g++ 12 destroys a lambda temporary inside a
// co_await expression twice.

#include <coroutine>
#include <cstdint>
#include <functional>

namespace av {

class World;

/// What a suspended routine waits for.
struct RoutineWait {
    enum class Kind { NextFrame, GameTime, Condition };
    Kind kind = Kind::NextFrame;
    double until_game_time = 0.0;
    float seconds = 0.0f;  // for GameTime: converted to an absolute time on suspension
    std::function<bool()> condition;
};

class Routine {
public:
    struct promise_type {
        RoutineWait wait;
        bool wait_is_relative = false;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = nullptr; }
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    /// Hands the coroutine over to its runner.
    Handle release() {
        Handle h = handle_;
        handle_ = nullptr;
        return h;
    }

private:
    Handle handle_ = nullptr;
};

/// Identifies a started routine; 0 is none.
struct RoutineHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
};

namespace detail {
struct WaitAwaiter {
    RoutineWait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) noexcept {
        h.promise().wait = std::move(wait);
        h.promise().wait_is_relative = h.promise().wait.kind == RoutineWait::Kind::GameTime;
    }
    void await_resume() const noexcept {}
};
}  // namespace detail

/// Waits `seconds` of game time (paused while the time scale is 0).
inline detail::WaitAwaiter wait_seconds(float seconds) {
    RoutineWait w;
    w.kind = RoutineWait::Kind::GameTime;
    w.seconds = seconds;
    return {std::move(w)};
}

/// Waits until the next frame's timed-call phase.
inline detail::WaitAwaiter next_frame() { return {RoutineWait{}}; }

/// Waits until `condition` holds, checked once per frame.
inline detail::WaitAwaiter wait_until(std::function<bool()> condition) {
    RoutineWait w;
    w.kind = RoutineWait::Kind::Condition;
    w.condition = std::move(condition);
    return {std::move(w)};
}

}  // namespace av
