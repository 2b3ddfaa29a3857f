// The world: every scene object of the run, the timed routines, and the frame. One frame is, in
// this order: input; first-frame calls of components not yet started; per-frame calls; routines
// that are due resume (in the order they were suspended); delayed and pending removals; drawing;
// end-of-frame routines; then a requested scene change. A world played fast forward (a developer's
// `fastForward`) plays several such steps in one frame, each the frame's full length, and draws
// only the last: the same game as one step a frame, only quicker to watch. The presentation layer plugs its input
// and drawing into the frame through the two phase hooks. Objects made while a build scope is
// open (a scene's or a template's builder) get their Awake calls when the scope closes, so a
// builder can set the components' fields first, as a scene's data would be. Making a world does
// not touch game time (Time.h): a run that starts from the beginning calls Time::Reset itself.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"

namespace engine {

class World {
 public:
  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;
  static World& Current();  // the world the game runs in (the newest one alive)

  // objects
  GameObject* CreateGameObject(std::string name, Transform* parent = nullptr);
  void Destroy(GameObject* object, float delaySeconds = 0);  // delay in scaled game time
  void Destroy(Component* component);
  GameObject* Find(const std::string& name) const;        // active objects only
  GameObject* FindWithTag(const std::string& tag) const;  // active objects only
  std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag) const;
  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;
  const std::vector<std::unique_ptr<GameObject>>& Objects() const { return objects_; }
  std::vector<std::string> DevelopmentListing() const;  // names of objects not hidden, in order

  // building: Awake calls wait until the outermost scope closes
  class BuildScope {
   public:
    explicit BuildScope(World& world) : world_(world) { ++world_.buildDepth_; }
    ~BuildScope() {
      if (--world_.buildDepth_ == 0) world_.FlushAwake();
    }
    BuildScope(const BuildScope&) = delete;
    BuildScope& operator=(const BuildScope&) = delete;

   private:
    World& world_;
  };

  // the frame
  // One frame: one step of this length, or as many as the fast-forward owes (2 plays two steps a
  // frame; 2.5 two and three in turn; 0.5 one every other frame).
  void Step(double unscaledSeconds);
  double fastForward = 1;                    // steps a frame, on average; above 0
  bool InFrame() const { return inFrame_; }  // between a frame's input and its scene change
  std::function<void()> inputPhase;          // reads input devices, before the first-frame calls
  std::function<void()> drawPhase;           // draws the frame, after the removals
  std::function<void()> sceneChangePhase;    // replaces the scene when a load is due
  RoutineScheduler& Routines() { return routines_; }

  // scene changes
  void RemoveSceneObjects();  // removes every object not marked to survive, at once

  // hit-test support: the draw order of an object (set by the presentation layer; 0 otherwise)
  std::function<int(const GameObject&)> drawOrderOf;

 private:
  friend class GameObject;
  void Register(Component* component);
  void FlushAwake();
  void AwakeHierarchy(GameObject* object);
  void OnDeactivated(GameObject* object);
  void StepOnce(double unscaledSeconds, bool drawn);
  void RunStarts();
  void RunUpdates();
  void ProcessRemovals();
  void RemoveNow(std::vector<GameObject*> objects, std::vector<Component*> components, int depth = 0);
  bool IsAwaitingRemoval(const Component* component) const;  // its object's or its own removal is due
  std::vector<Component*> Snapshot() const;

  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<Component*> ordered_;  // by execution order, then creation
  std::vector<Component*> pendingAwake_;
  std::vector<Component*> pendingComponentRemovals_;
  struct DelayedRemoval {
    Ref<GameObject> object;
    double at;
  };
  std::vector<DelayedRemoval> delayedRemovals_;
  int buildDepth_ = 0;
  bool inFrame_ = false;
  double owedSteps_ = 0;  // the fast-forward's steps not yet played
  RoutineScheduler routines_;
  World* previous_ = nullptr;
};

// Shorthands for game code, on the current world.
inline GameObject* CreateGameObject(std::string name, Transform* parent = nullptr) {
  return World::Current().CreateGameObject(std::move(name), parent);
}
inline void Destroy(GameObject* object, float delaySeconds = 0) {
  World::Current().Destroy(object, delaySeconds);
}

template <class T>
T* World::FindObjectOfType(bool includeInactive) const {
  for (const auto& object : objects_) {
    if (object->IsPendingRemoval() || (!includeInactive && !object->ActiveInHierarchy())) continue;
    if (T* found = object->GetComponent<T>()) return found;
  }
  return nullptr;
}

template <class T>
std::vector<T*> World::FindObjectsOfType(bool includeInactive) const {
  std::vector<T*> out;
  for (const auto& object : objects_) {
    if (object->IsPendingRemoval() || (!includeInactive && !object->ActiveInHierarchy())) continue;
    for (T* found : object->GetComponents<T>()) out.push_back(found);
  }
  return out;
}

}  // namespace engine
