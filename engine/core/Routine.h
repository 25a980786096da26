#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>

namespace engine {

class RoutineScheduler;

// Which clock a suspended routine waits on.
enum class WaitKind { Scaled, Realtime, EndOfFrame, NextFrame };

struct WaitRequest {
    WaitKind kind = WaitKind::NextFrame;
    double seconds = 0.0;
};

// The return type of a timed routine: a coroutine that waits with co_await on
// WaitSeconds, WaitRealtime, WaitEndOfFrame or WaitFrame. It does nothing until a
// behaviour starts it; an unstarted routine is simply discarded.
class Routine {
public:
    struct promise_type {
        WaitRequest wait;
        std::exception_ptr failure;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { failure = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }

    // The scheduler takes ownership of the coroutine frame.
    Handle Release() { return std::exchange(handle_, {}); }

private:
    explicit Routine(Handle handle) : handle_(handle) {}
    Handle handle_;
};

namespace detail {
struct WaitAwaiter {
    WaitRequest request;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) const noexcept { handle.promise().wait = request; }
    void await_resume() const noexcept {}
};
}  // namespace detail

// Seconds of scaled game time: a time scale of 0 holds it.
inline detail::WaitAwaiter WaitSeconds(double seconds) { return {{WaitKind::Scaled, seconds}}; }
// Seconds of real time, whatever the time scale; a suspended scene's clocks hold it too.
inline detail::WaitAwaiter WaitRealtime(double seconds) { return {{WaitKind::Realtime, seconds}}; }
// After this frame has been drawn, before destruction and scene loads.
inline detail::WaitAwaiter WaitEndOfFrame() { return {{WaitKind::EndOfFrame, 0.0}}; }
// Until the routines' turn in the next frame.
inline detail::WaitAwaiter WaitFrame() { return {{WaitKind::NextFrame, 0.0}}; }

// Returned by StartRoutine; stops the routine or tells whether it still runs.
// Empty handles and handles of finished routines are harmless.
class RoutineHandle {
public:
    RoutineHandle() = default;
    RoutineHandle(RoutineScheduler* scheduler, uint64_t id) : scheduler_(scheduler), id_(id) {}

    void Stop();
    bool IsRunning() const;

private:
    RoutineScheduler* scheduler_ = nullptr;
    uint64_t id_ = 0;
};

}  // namespace engine
