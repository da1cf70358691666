#pragma once
// Frame tasks: C++20 coroutines that run across frames.
//
//   Task Blink() { for (;;) { Toggle(); co_await Seconds(0.5); } }
//   StartTask(Blink());
//
// A task belongs to the component that started it. Its body runs at once, up
// to its first co_await, in the calling frame; after that it is resumed by the
// scheduler at the start of a later frame's task pass, never in the frame it
// was started in. It is destroyed without being resumed again when its owner's
// node is destroyed or deactivated.
#include <coroutine>
#include <cstdint>
#include <exception>

namespace engine {

class Component;
class Scheduler;

enum class WaitKind { None, Frames, Seconds };

struct Wait {
    WaitKind kind = WaitKind::None;
    int frames = 0;
    double seconds = 0;
};

class Task {
public:
    struct promise_type {
        Scheduler* scheduler = nullptr;
        uint64_t id = 0;
        Wait wait;
        std::exception_ptr error;

        Task get_return_object() { return Task(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
        ~promise_type();  // takes the task off every scheduler list
    };
    using Handle = std::coroutine_handle<promise_type>;

    Task() = default;
    explicit Task(Handle h) : handle_(h) {}
    Task(Task&& o) noexcept : handle_(o.handle_) { o.handle_ = nullptr; }
    Task& operator=(Task&& o) noexcept;
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    ~Task();

    Handle Release() {
        auto h = handle_;
        handle_ = nullptr;
        return h;
    }

private:
    Handle handle_;
};

// Awaitables. The wait is recorded in the promise; the scheduler decides when
// the task runs again.
struct WaitAwaiter {
    Wait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Task::Handle h) const noexcept { h.promise().wait = wait; }
    void await_resume() const noexcept {}
};
inline WaitAwaiter NextFrame() { return {{WaitKind::Frames, 1, 0}}; }
inline WaitAwaiter Frames(int n) { return {{WaitKind::Frames, n < 1 ? 1 : n, 0}}; }
// Seconds of game time (scaled by the time scale).
inline WaitAwaiter Seconds(double s) { return {{WaitKind::Seconds, 0, s}}; }

}  // namespace engine
