#include "engine/core/Routine.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

#include "engine/core/Log.h"

namespace engine {
namespace detail {
namespace {
uint64_t suspendCounter = 0;
// Tolerance for comparing game time with a wait's end: sums of float frame steps round, and a
// one-second wait at 1/60 s must end in the 60th frame, not the 61st.
constexpr double kTimeEpsilon = 1e-7;
}  // namespace

void RoutinePromiseBase::unhandled_exception() noexcept {
  Log::Write("A timed routine threw an exception; the game cannot go on");
  std::abort();
}

void Suspend(RoutineEntry* entry, std::coroutine_handle<> leaf, WaitKind kind, double until,
             std::function<bool()> condition) {
  entry->leaf = leaf;
  entry->wait = kind;
  entry->until = until;
  entry->condition = std::move(condition);
  entry->suspendSequence = ++suspendCounter;
  entry->suspendFrame = Time::frameCount;
}

bool IsDue(const RoutineEntry& e, WaitKind phase) {
  if (phase == WaitKind::NEXT_FRAME && e.suspendFrame >= Time::frameCount) return false;
  switch (e.wait) {
    case WaitKind::NEXT_FRAME:
      return phase == WaitKind::NEXT_FRAME;
    case WaitKind::SCALED_SECONDS:
      return phase == WaitKind::NEXT_FRAME && Time::time + kTimeEpsilon >= e.until;
    case WaitKind::REAL_SECONDS:
      return phase == WaitKind::NEXT_FRAME && Time::unscaledTime + kTimeEpsilon >= e.until;
    case WaitKind::UNTIL:
      return phase == WaitKind::NEXT_FRAME && e.condition && e.condition();
    case WaitKind::END_OF_FRAME:
      return phase == WaitKind::END_OF_FRAME;
    case WaitKind::NONE:
      return false;
  }
  return false;
}

uint64_t CurrentSequence() {
  return suspendCounter;
}
}  // namespace detail

using detail::RoutineEntry;
using detail::WaitKind;

RoutineScheduler::~RoutineScheduler() {
  StopAll();
}

RoutineHandle RoutineScheduler::Start(Component* owner, Routine routine) {
  auto handle = routine.Release();
  if (!handle) return {};
  auto entry = std::make_unique<RoutineEntry>();
  entry->id = nextId_++;
  entry->owner = owner;
  if (const Component* subject = handle.promise().subject; subject && subject != owner) {
    entry->subjects.push_back(subject);
  }
  entry->root = handle;
  entry->leaf = handle;
  handle.promise().entry = entry.get();
  const uint64_t id = entry->id;
  RoutineEntry* raw = entry.get();
  entries_.emplace(id, std::move(entry));
  Resume(raw);
  return {id};
}

void RoutineScheduler::Resume(RoutineEntry* entry) {
  const uint64_t id = entry->id;
  entry->wait = WaitKind::NONE;
  entry->running = true;
  entry->leaf.resume();
  // The entry outlives its own step: Finish only erases entries that are not running.
  entry->running = false;
  if (entry->root.done() || entry->stopped) Finish(id);
}

void RoutineScheduler::Finish(uint64_t id) {
  auto it = entries_.find(id);
  if (it == entries_.end()) return;
  if (it->second->running) {
    it->second->stopped = true;  // ends when its current step returns
    return;
  }
  auto entry = std::move(it->second);
  entries_.erase(it);
  entry->root.destroy();  // destroys the frames of routines awaited inside it too
}

void RoutineScheduler::Stop(RoutineHandle handle) {
  if (handle) Finish(handle.id);
}

void RoutineScheduler::FinishWhere(const std::function<bool(const RoutineEntry&)>& which) {
  // The ids first: ending one routine may end or start others.
  std::vector<uint64_t> ids;
  for (const auto& [id, entry] : entries_) {
    if (which(*entry)) ids.push_back(id);
  }
  for (uint64_t id : ids) Finish(id);
}

void RoutineScheduler::StopAllOf(const Component* owner) {
  FinishWhere([owner](const RoutineEntry& entry) { return entry.owner == owner; });
}

void RoutineScheduler::StopAllInvolving(const Component* component) {
  FinishWhere([component](const RoutineEntry& entry) {
    return entry.owner == component ||
           std::find(entry.subjects.begin(), entry.subjects.end(), component) != entry.subjects.end();
  });
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
  auto it = entries_.find(handle.id);
  return it != entries_.end() && !it->second->stopped;
}

const Component* RoutineScheduler::OwnerOf(RoutineHandle handle) const {
  auto it = entries_.find(handle.id);
  return it == entries_.end() || it->second->stopped ? nullptr : it->second->owner;
}

void RoutineScheduler::Resume(WaitKind phase) {
  // Only routines that were suspended before this phase began take part, in suspension order: a
  // routine that waits for the next frame during this phase resumes in the next frame.
  const uint64_t phaseStart = detail::CurrentSequence();
  std::vector<std::pair<uint64_t, uint64_t>> due;  // sequence, id
  for (const auto& [id, entry] : entries_) {
    if (!entry->stopped && entry->suspendSequence <= phaseStart && detail::IsDue(*entry, phase)) {
      due.emplace_back(entry->suspendSequence, id);
    }
  }
  std::sort(due.begin(), due.end());
  for (const auto& [sequence, id] : due) {
    auto it = entries_.find(id);
    // A routine stopped, or resumed by another path, since the list was made is skipped.
    if (it == entries_.end() || it->second->stopped || it->second->suspendSequence != sequence) continue;
    Resume(it->second.get());
  }
}

void RoutineScheduler::ResumeDue() {
  Resume(WaitKind::NEXT_FRAME);
}
void RoutineScheduler::ResumeEndOfFrame() {
  Resume(WaitKind::END_OF_FRAME);
}

double RoutineScheduler::SecondsUntilTimedWaitEnds() const {
  double soonest = std::numeric_limits<double>::infinity();
  for (const auto& [id, entry] : entries_) {
    if (entry->stopped) continue;
    if (entry->wait == WaitKind::REAL_SECONDS) {
      soonest = std::min(soonest, entry->until - Time::unscaledTime);
    } else if (entry->wait == WaitKind::SCALED_SECONDS && Time::timeScale > 0) {
      soonest = std::min(soonest, (entry->until - Time::time) / Time::timeScale);
    }
  }
  return std::max(soonest, 0.0);
}

void RoutineScheduler::StopAll() {
  FinishWhere([](const RoutineEntry&) { return true; });
}

}  // namespace engine
