#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

namespace velmora::engine {

class RoutineScheduler;

// What a suspended routine waits for. The scheduler resumes it at its step of the frame order.
struct RoutineWait {
  enum class Kind { None, Seconds, Frames, EndOfFrame, Until };
  Kind kind = Kind::None;
  double seconds = 0.0;
  std::int64_t frames = 0;
  std::function<bool()> condition;
};

// A timed sequence on the main thread, written as a C++20 coroutine:
//   Routine FadeOut() { co_await WaitSeconds(0.5); ...; co_await WaitEndOfFrame(); ... }
// A routine is owned by the component that started it and ends when it is stopped or its owner dies.
class Routine {
public:
  struct promise_type {
    RoutineWait wait;
    std::exception_ptr error;
    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept { error = std::current_exception(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle handle) : handle_(handle) {}
  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      if (handle_)
        handle_.destroy();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() {
    if (handle_)
      handle_.destroy();
  }

  Handle Release() { return std::exchange(handle_, {}); }
  explicit operator bool() const { return static_cast<bool>(handle_); }

private:
  Handle handle_;
};

// Identifies a started routine; stopping a finished routine does nothing.
struct RoutineHandle {
  std::uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  bool operator==(const RoutineHandle&) const = default;
};

namespace detail {
struct WaitAwaiter {
  RoutineWait wait;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle handle) noexcept { handle.promise().wait = std::move(wait); }
  void await_resume() const noexcept {}
};
} // namespace detail

// Resumes on the first frame at which at least `seconds` of clock time have passed since the wait began
// (never in the frame the wait began).
inline detail::WaitAwaiter WaitSeconds(double seconds) {
  return {RoutineWait{RoutineWait::Kind::Seconds, seconds, 0, {}}};
}
// Resumes `frames` frames later (1: the next frame).
inline detail::WaitAwaiter WaitFrames(std::int64_t frames) {
  return {RoutineWait{RoutineWait::Kind::Frames, 0.0, frames < 1 ? 1 : frames, {}}};
}
// Resumes at the end of the current frame, after tweens and before deferred destruction.
inline detail::WaitAwaiter WaitEndOfFrame() {
  return {RoutineWait{RoutineWait::Kind::EndOfFrame, 0.0, 0, {}}};
}
// Checked once every frame from the next frame on; resumes when the condition holds.
inline detail::WaitAwaiter WaitUntil(std::function<bool()> condition) {
  return {RoutineWait{RoutineWait::Kind::Until, 0.0, 0, std::move(condition)}};
}

// The result of asynchronous platform work, filled on the main thread by the work's completion.
// A routine waits for it with `co_await WaitFor(completion)` and then reads Value().
template <class T> class Completion {
public:
  Completion() : state_(std::make_shared<State>()) {}

  // The callback to hand to the platform service; it may outlive the routine safely.
  std::function<void(T)> Callback() const {
    return [state = state_](T value) { state->value = std::move(value); };
  }
  bool Ready() const { return state_->value.has_value(); }
  T& Value() const { return *state_->value; }

private:
  struct State {
    std::optional<T> value;
  };
  std::shared_ptr<State> state_;
};

template <class T> detail::WaitAwaiter WaitFor(const Completion<T>& completion) {
  return WaitUntil([completion] { return completion.Ready(); });
}

} // namespace velmora::engine
