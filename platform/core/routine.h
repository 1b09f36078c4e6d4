#pragma once
// Timed routines: C++20 coroutines that wait for frames, time or conditions.
//
//   Routine Blink(float seconds) {
//     co_await Wait::Seconds(seconds);      // scaled game time
//     co_await Wait::RealSeconds(0.5f);     // real time, runs on at time scale 0
//     co_await Wait::NextFrame();
//     co_await Wait::Until([&] { return done; });
//     co_await Wait::EndOfFrame();
//     co_await Slide(1.0f);                 // runs another routine and waits for its end
//   }
//   StartRoutine(Blink(1.0f));              // on a Component: owned by it
//
// A started routine runs at once up to its first wait. Every wait resumes on a later frame,
// except EndOfFrame, which resumes at the end of the current one.
#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

class Component;
struct RoutineRecord;

class [[nodiscard]] Routine {
 public:
  struct promise_type {
    RoutineRecord* record = nullptr;
    std::coroutine_handle<> continuation;  // the routine waiting for this one, if any

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };

  Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = nullptr; }
  Routine& operator=(Routine&&) = delete;
  Routine(const Routine&) = delete;
  ~Routine() {
    if (handle_) handle_.destroy();
  }

  // Awaiting a routine runs it inside the awaiting one and resumes when it ends.
  struct ChildAwaiter {
    std::coroutine_handle<promise_type> child;
    bool await_ready() const noexcept { return !child || child.done(); }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> parent) noexcept;
    void await_resume() const noexcept {}
  };
  ChildAwaiter operator co_await() && { return {handle_}; }

 private:
  friend class RoutineScheduler;
  explicit Routine(std::coroutine_handle<promise_type> h) : handle_(h) {}
  std::coroutine_handle<promise_type> Release() {
    auto h = handle_;
    handle_ = nullptr;
    return h;
  }
  std::coroutine_handle<promise_type> handle_;
};

enum class WaitKind { None, NextFrame, Seconds, RealSeconds, Until, EndOfFrame };

// What a suspended routine waits for.
struct WaitState {
  WaitKind kind = WaitKind::None;
  uint64_t frame = 0;    // frame in which the wait began
  double until = 0;      // time at which a seconds wait ends
  std::function<bool()> condition;
};

namespace detail {
struct WaitAwaiter {
  WaitState wait;
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<Routine::promise_type> h);
  void await_resume() const noexcept {}
};
}  // namespace detail

namespace Wait {
detail::WaitAwaiter NextFrame();
detail::WaitAwaiter Seconds(float seconds);
detail::WaitAwaiter RealSeconds(float seconds);
detail::WaitAwaiter Until(std::function<bool()> condition);
detail::WaitAwaiter EndOfFrame();
}  // namespace Wait

struct RoutineRecord {
  uint64_t id = 0;
  Component* owner = nullptr;
  std::coroutine_handle<Routine::promise_type> root;
  std::coroutine_handle<> current;  // innermost routine running or waiting
  WaitState wait;
  bool done = false;     // ran to its end
  bool stopped = false;  // stopped from outside; torn down once it is not running
  int running = 0;
};

class RoutineHandle {
 public:
  RoutineHandle() = default;
  explicit RoutineHandle(uint64_t id) : id_(id) {}
  uint64_t id() const { return id_; }
  explicit operator bool() const { return id_ != 0; }
  // True while the routine has neither ended nor been stopped.
  bool IsRunning() const;

 private:
  uint64_t id_ = 0;
};

class InvokeHandle {
 public:
  InvokeHandle() = default;
  explicit InvokeHandle(uint64_t id) : id_(id) {}
  uint64_t id() const { return id_; }
  explicit operator bool() const { return id_ != 0; }

 private:
  uint64_t id_ = 0;
};

// Owns every running routine and delayed call of an engine and resumes them when due.
class RoutineScheduler {
 public:
  RoutineScheduler() = default;
  ~RoutineScheduler();

  RoutineHandle Start(Component& owner, Routine routine);
  void Stop(uint64_t id);
  void StopAllOf(Component& owner);
  bool IsRunning(uint64_t id) const;
  size_t RunningCount() const;

  InvokeHandle Invoke(Component& owner, std::function<void()> fn, double dueTime);
  void CancelInvoke(uint64_t id);
  void CancelInvokesOf(const Component& owner);

  // Resumes every routine whose wait (other than end of frame) is over, then due delayed calls.
  void ResumeDue(uint64_t frame, double scaledTime, double realTime);
  // Resumes routines waiting for the end of the current frame.
  void ResumeEndOfFrame(uint64_t frame);
  // Tears everything down without resuming (engine shutdown).
  void Clear();

 private:
  struct DelayedCall {
    uint64_t id;
    const Component* owner;
    double due;
    std::function<void()> fn;
  };

  void Resume(RoutineRecord& r);
  void Sweep();
  void Finish(RoutineRecord& r);

  std::vector<std::unique_ptr<RoutineRecord>> records_;
  std::vector<DelayedCall> calls_;
  uint64_t nextId_ = 1;
  bool needsSweep_ = false;
};

}  // namespace engine
