// Timed routines: C++20 coroutines owned by a component. A routine is written as a function
// returning Routine; it waits with `co_await NextFrame{}`, `co_await WaitForSeconds{s}` (scaled
// game time), `co_await WaitForSecondsRealtime{s}`, `co_await EndOfFrame{}`, `co_await
// WaitUntil{predicate}`, or `co_await OtherRoutine()` to run another routine to its end inside
// this one. Component::StartRoutine runs the first step inside the call and returns a handle;
// StopRoutine ends the routine where it stands (also from inside itself); every routine of an
// object ends when the object is removed or deactivated. The scheduler resumes due routines in
// the order they were suspended.
//
// One owner per routine: the component StartRoutine was called on. Only the owner may stop it
// by handle, and its routines end with it. A routine may be started on behalf of another
// component (`StartRoutine(other->Fade())`, the end screen running the scene management's fade):
// the one that started it owns it, and it also ends when the component its code belongs to is
// removed, so it never resumes into a removed component. The component a routine's code belongs
// to is its first parameter when that is a component: the object of a member routine, or a
// component a free routine takes by reference first; routines awaited inside it count too.
#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

class Component;

// A handle to a started routine; empty handles are ignored by StopRoutine.
struct RoutineHandle {
  uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  bool operator==(const RoutineHandle&) const = default;
};

namespace detail {
enum class WaitKind { NONE, NEXT_FRAME, SCALED_SECONDS, REAL_SECONDS, END_OF_FRAME, UNTIL };

// The scheduler's record of one started routine.
struct RoutineEntry {
  uint64_t id = 0;
  Component* owner = nullptr;              // NOTE: entries of a component end before the component goes
  std::vector<const Component*> subjects;  // other components its code belongs to, innermost last
  std::coroutine_handle<> root;
  std::coroutine_handle<> leaf;  // the innermost routine, the one to resume
  WaitKind wait = WaitKind::NONE;
  double until = 0;
  std::function<bool()> condition;
  uint64_t suspendSequence = 0;
  int64_t suspendFrame = 0;  // frame-based waits never end in the frame they began
  bool running = false;
  bool stopped = false;
};

struct RoutinePromiseBase {
  RoutineEntry* entry = nullptr;
  std::coroutine_handle<> parent;      // set when this routine runs inside another
  const Component* subject = nullptr;  // the component its code belongs to, if any
  bool subjectListed = false;          // it was added to the entry's subjects while awaited

  RoutinePromiseBase() = default;
  // The coroutine's parameters (for a member routine, its object first): a component first is
  // the one the routine's code belongs to.
  template <class First, class... Rest>
  explicit RoutinePromiseBase(First& first, Rest&... /*rest*/) {
    if constexpr (std::is_class_v<First> && std::is_base_of_v<Component, std::remove_cv_t<First>>)
      subject = &first;
  }
  std::suspend_always initial_suspend() noexcept { return {}; }
  void return_void() noexcept {}
  void unhandled_exception() noexcept;
};

void Suspend(RoutineEntry* entry, std::coroutine_handle<> leaf, WaitKind kind, double until = 0,
             std::function<bool()> condition = {});
}  // namespace detail

class Routine {
 public:
  struct promise_type : detail::RoutinePromiseBase {
    using RoutinePromiseBase::RoutinePromiseBase;
    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
        promise_type& promise = h.promise();
        if (promise.subjectListed) promise.entry->subjects.pop_back();
        promise.subjectListed = false;
        return promise.parent ? promise.parent : std::noop_coroutine();
      }
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
  };

  Routine() = default;
  explicit Routine(std::coroutine_handle<promise_type> h) : handle_(h) {}
  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      Destroy();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  ~Routine() { Destroy(); }

  // Awaiting a routine runs it inside the awaiting one, to its end.
  struct ChildAwaiter {
    std::coroutine_handle<promise_type> child;
    bool await_ready() const noexcept { return !child || child.done(); }
    template <class P>
    std::coroutine_handle<> await_suspend(std::coroutine_handle<P> parent) noexcept {
      promise_type& promise = child.promise();
      promise.entry = parent.promise().entry;
      promise.parent = parent;
      if (promise.subject && promise.subject != promise.entry->owner) {
        promise.entry->subjects.push_back(promise.subject);
        promise.subjectListed = true;
      }
      return child;
    }
    void await_resume() const noexcept {}
  };
  ChildAwaiter operator co_await() const& noexcept { return {handle_}; }

  std::coroutine_handle<promise_type> Release() { return std::exchange(handle_, {}); }
  const Component* Subject() const { return handle_ ? handle_.promise().subject : nullptr; }

 private:
  void Destroy() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  std::coroutine_handle<promise_type> handle_;
};

// Waits until after the next frame's per-frame calls.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  template <class P>
  void await_suspend(std::coroutine_handle<P> h) const {
    detail::Suspend(h.promise().entry, h, detail::WaitKind::NEXT_FRAME);
  }
  void await_resume() const noexcept {}
};

// Waits for seconds of scaled game time (never ends while the time scale is 0).
struct WaitForSeconds {
  float seconds;
  bool await_ready() const noexcept { return false; }
  template <class P>
  void await_suspend(std::coroutine_handle<P> h) const;
  void await_resume() const noexcept {}
};

// Waits for seconds of unscaled time (the pause screen's own animations).
struct WaitForSecondsRealtime {
  float seconds;
  bool await_ready() const noexcept { return false; }
  template <class P>
  void await_suspend(std::coroutine_handle<P> h) const;
  void await_resume() const noexcept {}
};

// Waits until after this frame has been drawn.
struct EndOfFrame {
  bool await_ready() const noexcept { return false; }
  template <class P>
  void await_suspend(std::coroutine_handle<P> h) const {
    detail::Suspend(h.promise().entry, h, detail::WaitKind::END_OF_FRAME);
  }
  void await_resume() const noexcept {}
};

// Checks the condition once every frame (in the routine phase) and goes on when it holds.
struct WaitUntil {
  std::function<bool()> condition;
  bool await_ready() const { return condition(); }
  template <class P>
  void await_suspend(std::coroutine_handle<P> h) const {
    detail::Suspend(h.promise().entry, h, detail::WaitKind::UNTIL, 0, condition);
  }
  void await_resume() const noexcept {}
};

// Runs every started routine. One per world.
class RoutineScheduler {
 public:
  RoutineScheduler() = default;
  ~RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  RoutineHandle Start(Component* owner, Routine routine);  // runs the first step now
  void Stop(RoutineHandle handle);
  void StopAllOf(const Component* owner);                // the routines it owns (its deactivation)
  void StopAllInvolving(const Component* component);     // those too whose code belongs to it (removal)
  bool IsRunning(RoutineHandle handle) const;            // started and not yet ended
  const Component* OwnerOf(RoutineHandle handle) const;  // null once it has ended
  void ResumeDue();                                      // the frame's routine phase
  void ResumeEndOfFrame();                               // after drawing
  void StopAll();
  size_t Count() const { return entries_.size(); }
  // Unscaled seconds until the first routine waiting for seconds is due (0 when one is already;
  // infinity when none waits for seconds, or only for game time that is stopped). A loop with
  // nothing to draw may sleep this long without making a routine late.
  double SecondsUntilTimedWaitEnds() const;

 private:
  void Resume(detail::RoutineEntry* entry);
  void Finish(uint64_t id);
  void FinishWhere(const std::function<bool(const detail::RoutineEntry&)>& which);
  void Resume(detail::WaitKind phase);
  std::map<uint64_t, std::unique_ptr<detail::RoutineEntry>> entries_;
  uint64_t nextId_ = 1;
};

}  // namespace engine

#include "engine/core/Time.h"

namespace engine {
template <class P>
void WaitForSeconds::await_suspend(std::coroutine_handle<P> h) const {
  detail::Suspend(h.promise().entry, h, detail::WaitKind::SCALED_SECONDS, Time::time + seconds);
}
template <class P>
void WaitForSecondsRealtime::await_suspend(std::coroutine_handle<P> h) const {
  detail::Suspend(h.promise().entry, h, detail::WaitKind::REAL_SECONDS, Time::unscaledTime + seconds);
}
}  // namespace engine
