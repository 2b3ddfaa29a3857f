#include "engine/core/Component.h"

#include <cassert>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

bool Component::IsActiveAndEnabled() const {
  return enabled && gameObject->ActiveInHierarchy();
}

RoutineHandle Component::StartRoutine(Routine routine) {
  if (removing_ || IsRemoved() || !gameObject->ActiveInHierarchy()) {
    Log::Write("Cannot start a routine on inactive or removed object " + gameObject->name);
    return {};
  }
  // A routine started on behalf of a component that is on its way out would resume into it.
  if (const Component* subject = routine.Subject(); subject && (subject->removing_ || subject->IsRemoved())) {
    Log::Write("Cannot start a routine of a removed component on object " + gameObject->name);
    return {};
  }
  return gameObject->world->Routines().Start(this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle& handle) {
  RoutineScheduler& routines = gameObject->world->Routines();
  const Component* owner = routines.OwnerOf(handle);
  // NOTE: a handle of a routine that has ended has no owner any more: stopping it is harmless.
  assert((!owner || owner == this) &&
         "StopRoutine: only the component that started a routine may stop it; ask that component");
  if (owner && owner != this) {
    Log::Write("StopRoutine on " + gameObject->name +
               ": the routine belongs to another component; not stopped");
    return;
  }
  routines.Stop(handle);
  handle = {};
}

void Component::StopAllRoutines() {
  gameObject->world->Routines().StopAllOf(this);
}

bool Component::IsRoutineRunning(RoutineHandle handle) const {
  return gameObject->world->Routines().IsRunning(handle);
}

void Component::OnMessage(const std::string& message, std::function<void()> handler) {
  messageHandlers_[message] = std::move(handler);
}

bool Component::ReceiveMessage(const std::string& message) {
  auto it = messageHandlers_.find(message);
  if (it == messageHandlers_.end() || removing_) return false;
  it->second();
  return true;
}

}  // namespace engine
