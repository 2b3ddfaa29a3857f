// The behaviour attached to a scene object. The world calls Awake when the component is created
// (once its object is active), Start once in the first frame in which its object is active and it
// is enabled, Update every frame while both hold, and OnDestroy when it is removed. A per-type
// execution order (a class's `static constexpr int executionOrder`, lower first, 0 when absent)
// fixes the order among components in each of these calls; within one order, creation order.
// Components own the timed routines they start (Routine.h) and may register handlers for named
// messages.
#pragma once

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {

class GameObject;
class Transform;

class Component : public Object {
 public:
  ~Component() override = default;

  // lifecycle, called by the world
  virtual void Awake() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void OnDestroy() {}

  // the owner
  GameObject* gameObject = nullptr;  // set before Awake, valid for the component's whole life
  Transform* transform = nullptr;
  bool enabled = true;  // Start and Update run only while enabled
  bool IsActiveAndEnabled() const;
  int ExecutionOrder() const { return executionOrder_; }
  bool HasStarted() const { return started_; }

  // timed routines
  RoutineHandle StartRoutine(Routine routine);  // owned by this component; first step runs inside this call
  void StopRoutine(RoutineHandle& handle);      // its owner only: ends it where it stands, empties the handle
  void StopAllRoutines();
  bool IsRoutineRunning(RoutineHandle handle) const;

  // named messages ("DecreaseHolding")
  void OnMessage(const std::string& message, std::function<void()> handler);
  bool ReceiveMessage(const std::string& message);  // true when a handler ran

  // finding other components (defined in GameObject.h: include it where these are called)
  template <class T>
  T* GetComponent() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;

 private:
  friend class GameObject;
  friend class World;
  int executionOrder_ = 0;
  bool awoken_ = false;
  bool started_ = false;
  bool removing_ = false;
  std::unordered_map<std::string, std::function<void()>> messageHandlers_;
};

}  // namespace engine
