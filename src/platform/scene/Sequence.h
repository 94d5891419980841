#pragma once
// Timed sequences as C++20 coroutines. A function returning Sequence may `co_await`:
//   WaitForSeconds(s)          game time (scaled; frozen while the time scale is 0)
//   WaitForSecondsRealtime(s)  real time
//   NextFrame()                the next frame, after its per-frame updates
//   EndOfFrame()               the end of the current frame
//   another Sequence           runs it to its end first
// A sequence is started by its owning component (Component::StartSequence) and runs at once up
// to its first wait. It ends when its owner is destroyed or deactivated.

#include "platform/scene/Coroutine.h"
#include <exception>
#include <utility>

struct SequenceWait {
  enum class Kind { None, GameSeconds, RealSeconds, NextFrame, EndOfFrame, Nested };
  Kind kind = Kind::None;
  double seconds = 0.0;
};

class Sequence {
 public:
  struct promise_type {
    SequenceWait wait;
    std::coroutine_handle<promise_type> nested;  // set while awaiting another sequence

    Sequence get_return_object() { return Sequence(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };
  using Handle = std::coroutine_handle<promise_type>;

  Sequence(Sequence&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Sequence& operator=(Sequence&& other) noexcept {
    if (this != &other) {
      if (handle_) handle_.destroy();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  Sequence(const Sequence&) = delete;
  Sequence& operator=(const Sequence&) = delete;
  ~Sequence() {
    if (handle_) handle_.destroy();
  }

  // Hands the coroutine over to the scheduler.
  Handle Release() { return std::exchange(handle_, {}); }

  // Awaiting a sequence runs it as a nested step of the awaiting one.
  bool await_ready() const noexcept { return !handle_; }
  void await_suspend(Handle awaiting) {
    awaiting.promise().wait = {SequenceWait::Kind::Nested, 0.0};
    awaiting.promise().nested = Release();
  }
  void await_resume() const noexcept {}

 private:
  explicit Sequence(Handle handle) : handle_(handle) {}
  Handle handle_;
};

struct SequenceWaitAwaiter {
  SequenceWait wait;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle handle) const noexcept { handle.promise().wait = wait; }
  void await_resume() const noexcept {}
};

inline SequenceWaitAwaiter WaitForSeconds(double seconds) { return {{SequenceWait::Kind::GameSeconds, seconds}}; }
inline SequenceWaitAwaiter WaitForSecondsRealtime(double seconds) {
  return {{SequenceWait::Kind::RealSeconds, seconds}};
}
inline SequenceWaitAwaiter NextFrame() { return {{SequenceWait::Kind::NextFrame, 0.0}}; }
inline SequenceWaitAwaiter EndOfFrame() { return {{SequenceWait::Kind::EndOfFrame, 0.0}}; }

// Identifies a started sequence, to stop it early. A default handle names none.
struct SequenceId {
  unsigned long long value = 0;
  explicit operator bool() const { return value != 0; }
  bool operator==(const SequenceId&) const = default;
};
