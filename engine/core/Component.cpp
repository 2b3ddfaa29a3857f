#include "engine/core/Component.h"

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
  return gameObject->world->Routines().Start(this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle& handle) {
  gameObject->world->Routines().Stop(handle);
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
