#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>

namespace engine {

class Component;

// What a suspended routine waits for; set by the awaitables below, read by the scheduler.
struct RoutineWait {
    enum class Kind { None, NextFrame, ScaledSeconds, RealSeconds, FixedStep, Condition, Routine };
    Kind kind = Kind::None;
    double until = 0;                 // ScaledSeconds / RealSeconds: clock value to reach
    std::function<bool()> condition;  // Condition: resume once it returns true
    std::uint64_t routine = 0;        // Routine: id of the routine waited for
};

// A routine: a coroutine started on a component with Component::StartRoutine. Its body
// runs at once up to its first co_await; the frame loop resumes it afterwards.
//
//   Routine C_Blink() {
//       co_await WaitForSeconds(0.5f);
//       ...
//   }
class [[nodiscard]] Routine {
public:
    struct promise_type {
        RoutineWait wait;
        std::exception_ptr error;
        std::uint64_t id = 0;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = {}; }
    Routine& operator=(Routine&&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }

    // Gives the coroutine to the scheduler, which owns it from then on.
    Handle Release() {
        Handle h = handle_;
        handle_ = {};
        return h;
    }

    // `co_await Child()` inside a routine runs the child as part of this routine (same
    // owner) and resumes when it ends.
    bool await_ready() const noexcept { return false; }
    bool await_suspend(Handle parent);
    void await_resume() const noexcept {}

private:
    explicit Routine(Handle h) : handle_(h) {}
    Handle handle_;
};

// The handle StartRoutine returns: StopRoutine takes it; it reads as not running once the
// routine has ended or was stopped.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::uint64_t id) : id_(id) {}
    std::uint64_t id() const { return id_; }
    bool IsRunning() const;
    explicit operator bool() const { return IsRunning(); }
    // `co_await handle` waits until that routine has ended.
    bool await_ready() const noexcept { return !IsRunning(); }
    void await_suspend(Routine::Handle waiting) const;
    void await_resume() const noexcept {}

private:
    std::uint64_t id_ = 0;
};

namespace detail {
struct WaitAwaiter {
    RoutineWait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) { h.promise().wait = std::move(wait); }
    void await_resume() const noexcept {}
};
}  // namespace detail

// Resume on the next frame's update.
detail::WaitAwaiter NextFrame();
// Resume after this many seconds of scaled game time (stops while the time scale is 0).
detail::WaitAwaiter WaitForSeconds(float seconds);
// Resume after this many seconds of unscaled time.
detail::WaitAwaiter WaitForSecondsRealtime(float seconds);
// Resume after the next fixed (physics) step.
detail::WaitAwaiter WaitForFixedUpdate();
// Resume on the first frame on which the condition holds (checked once a frame).
detail::WaitAwaiter WaitUntil(std::function<bool()> condition);
detail::WaitAwaiter WaitWhile(std::function<bool()> condition);

}  // namespace engine
