/*
 * Owns the scene objects and drives their components through waking, starting, updating and
 * removal. Components sit in one sorted list that the frame passes walk as copies, so a call may
 * add components meanwhile. Destroying only marks or queues; during a run, RemoveNow does the
 * freeing, after the passes or at a scene change. Waking is held back while a build scope is open
 * or an object is inactive.
 */
#include "engine/core/World.h"

#include <algorithm>
#include <cassert>
#include <unordered_set>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {
namespace {
World* current = nullptr;

// Equal execution orders fall back to the serial, so the result of a sort does not depend on the
// order of its input; RemoveNow needs this, since it sorts the contents of a hash set.
bool RunsBefore(const Component* a, const Component* b) {
  if (a->ExecutionOrder() != b->ExecutionOrder()) return a->ExecutionOrder() < b->ExecutionOrder();
  return a->Serial() < b->Serial();
}
}  // namespace

// NOTE: making a world leaves game time alone: a world made while another runs (a sheet of
// sprites, a test's helper scene) must not turn the running game's clock back. Whoever starts a
// run from the beginning calls Time::Reset first.
World::World() : previous_(current) {
  current = this;
}

World::~World() {
  // Routines stop while their components still exist, and the objects are unlinked from each other
  // before clear() frees the first one.
  routines_.StopAll();
  // Objects go without their removal calls: the world itself is ending.
  for (auto& object : objects_) object->transform.DetachFromParent();
  objects_.clear();
  if (current == this) current = previous_;
}

World& World::Current() {
  assert(current && "No World exists: make one before creating scene objects");
  return *current;
}

GameObject* World::CreateGameObject(std::string name, Transform* parent) {
  objects_.push_back(std::make_unique<GameObject>(this, std::move(name)));
  GameObject* object = objects_.back().get();
  if (parent) object->transform.SetParent(parent, false);
  return object;
}

// The sorted insert keeps ordered_ ready for the frame passes. Outside a build scope, an active
// object's component gets its Awake before this returns, so fields the caller sets afterwards come
// too late for it.
void World::Register(Component* component) {
  ordered_.insert(std::upper_bound(ordered_.begin(), ordered_.end(), component, RunsBefore), component);
  pendingAwake_.push_back(component);
  if (buildDepth_ == 0) FlushAwake();
}

void World::FlushAwake() {
  // Awake runs for components whose objects are active; the others wait for their activation.
  std::vector<Component*> ready;
  std::vector<Component*> waiting;
  for (Component* c : pendingAwake_) {
    (c->gameObject->ActiveInHierarchy() ? ready : waiting).push_back(c);
  }
  // The pending list is replaced before the first Awake runs, because an Awake may register
  // further components: they join the new list or are woken by a nested flush, while this loop
  // walks only its own vector.
  pendingAwake_ = std::move(waiting);
  std::sort(ready.begin(), ready.end(), RunsBefore);
  for (Component* c : ready) {
    if (c->awoken_ || c->removing_) continue;
    c->awoken_ = true;
    c->Awake();
  }
}

void World::AwakeHierarchy(GameObject* object) {
  if (buildDepth_ > 0 || pendingAwake_.empty()) return;
  (void)object;
  // Covers the whole pending list, not just this object's part; FlushAwake itself keeps back what
  // is still inactive.
  FlushAwake();
}

void World::OnDeactivated(GameObject* object) {
  for (const auto& c : object->components_) routines_.StopAllOf(c.get());
  for (Transform* child : object->transform.Children()) OnDeactivated(child->gameObject);
}

void World::Destroy(GameObject* object, float delaySeconds) {
  if (!object || object->IsRemoved()) return;
  if (delaySeconds > 0) {
    // Held by Ref, so an object removed sooner leaves only an entry that ProcessRemovals drops.
    // Until the time comes the object is not marked, and searches can still find it.
    delayedRemovals_.push_back({object, Time::time + delaySeconds});
    return;
  }
  object->pendingRemoval_ = true;
}

void World::Destroy(Component* component) {
  if (!component || component->IsRemoved() || component->removing_) return;
  // The same component may be queued twice; RemoveNow gathers the queue in a set, so it still gets
  // one removal call.
  pendingComponentRemovals_.push_back(component);
}

GameObject* World::Find(const std::string& name) const {
  for (const auto& object : objects_) {
    if (object->name == name && !object->IsPendingRemoval() && object->ActiveInHierarchy())
      return object.get();
  }
  return nullptr;
}

GameObject* World::FindWithTag(const std::string& tag) const {
  for (const auto& object : objects_) {
    if (object->tag == tag && !object->IsPendingRemoval() && object->ActiveInHierarchy()) return object.get();
  }
  return nullptr;
}

std::vector<GameObject*> World::FindGameObjectsWithTag(const std::string& tag) const {
  std::vector<GameObject*> out;
  for (const auto& object : objects_) {
    if (object->tag == tag && !object->IsPendingRemoval() && object->ActiveInHierarchy())
      out.push_back(object.get());
  }
  return out;
}

std::vector<std::string> World::DevelopmentListing() const {
  std::vector<std::string> names;
  for (const auto& object : objects_) {
    if (!object->hideInListings) names.push_back(object->name);
  }
  return names;
}

std::vector<Component*> World::Snapshot() const {
  return ordered_;
}

bool World::IsAwaitingRemoval(const Component* component) const {
  return component->gameObject->IsPendingRemoval() ||
         std::find(pendingComponentRemovals_.begin(), pendingComponentRemovals_.end(), component) !=
             pendingComponentRemovals_.end();
}

// A component made during this pass is not in the copy and starts in the next step at the
// earliest; a disabled one keeps started_ false and gets its Start in the first step that finds it
// active.
void World::RunStarts() {
  // NOTE: a component already on its way out (a second singleton that removed itself in Awake)
  // gets no first frame, so it never starts routines or plays sounds in a scene it is leaving.
  for (Component* c : Snapshot()) {
    if (c->started_ || !c->awoken_ || c->removing_ || !c->IsActiveAndEnabled() || IsAwaitingRemoval(c))
      continue;
    c->started_ = true;
    c->Start();
  }
}

void World::RunUpdates() {
  for (Component* c : Snapshot()) {
    if (!c->started_ || c->removing_ || !c->IsActiveAndEnabled()) continue;
    c->Update();
  }
}

void World::ProcessRemovals() {
  // Removal calls may remove more; a few rounds settle it.
  for (int round = 0; round < 16; ++round) {
    for (auto& delayed : delayedRemovals_) {
      // The tolerance absorbs rounding in the clock: a removal due at 3.0 also goes when the time
      // reads 2.99999995.
      if (GameObject* object = delayed.object.Get(); object && Time::time + 1e-7 >= delayed.at) {
        object->pendingRemoval_ = true;
      }
    }
    std::erase_if(delayedRemovals_, [](const DelayedRemoval& d) {
      GameObject* object = d.object.Get();
      return !object || object->pendingRemoval_;
    });
    std::vector<GameObject*> objects;
    for (const auto& object : objects_) {
      if (object->pendingRemoval_ && !object->IsRemoved()) objects.push_back(object.get());
    }
    // Taken out before RemoveNow, since OnDestroy may queue more components; the next round picks
    // those up.
    std::vector<Component*> components = std::move(pendingComponentRemovals_);
    pendingComponentRemovals_.clear();
    if (objects.empty() && components.empty()) return;
    RemoveNow(std::move(objects), std::move(components));
  }
  Log::Write("World: removals kept causing removals; the rest waits for the next frame");
}

// Works in phases over the full doomed set: collect, stop routines, mark, call OnDestroy, sweep up
// late additions, then free. Nothing in the set is freed until its removal calls are over, so the
// pointers held here stay valid throughout them.
void World::RemoveNow(std::vector<GameObject*> objects, std::vector<Component*> components, int depth) {
  // Children go with their parents.
  std::unordered_set<GameObject*> doomed;
  std::vector<GameObject*> stack = objects;
  while (!stack.empty()) {
    GameObject* object = stack.back();
    stack.pop_back();
    if (!doomed.insert(object).second) continue;
    object->pendingRemoval_ = true;
    for (Transform* child : object->transform.Children()) stack.push_back(child->gameObject);
  }
  std::unordered_set<Component*> doomedComponents(components.begin(), components.end());
  for (GameObject* object : doomed) {
    for (const auto& c : object->components_) doomedComponents.insert(c.get());
  }
  std::vector<Component*> order(doomedComponents.begin(), doomedComponents.end());
  std::sort(order.begin(), order.end(), RunsBefore);

  // Routines end before anything else, so nothing resumes into a removed object; then every Ref
  // to the doomed reads as absent; then the removal calls.
  for (Component* c : order) {
    c->removing_ = true;
    routines_.StopAllInvolving(c);
  }
  for (Component* c : order) c->MarkRemoved();
  for (GameObject* object : doomed) object->MarkRemoved();
  for (Component* c : order) {
    if (c->awoken_) c->OnDestroy();
  }

  // Removal calls may add components or children to the doomed objects; they go with them, or
  // they would outlive the object that owns them. Each round removes what the last one added.
  for (;; ++depth) {
    std::vector<GameObject*> lateObjects;
    std::vector<Component*> lateComponents;
    for (GameObject* object : doomed) {
      for (Transform* child : object->transform.Children()) {
        if (!doomed.count(child->gameObject)) lateObjects.push_back(child->gameObject);
      }
      for (const auto& c : object->components_) {
        if (!doomedComponents.count(c.get())) lateComponents.push_back(c.get());
      }
    }
    if (lateObjects.empty() && lateComponents.empty()) break;
    if (depth >= 16) {
      Log::Write("World: removal calls kept adding to removed objects; the rest goes without removal calls");
      for (GameObject* object : lateObjects) {
        for (const auto& c : object->components_) c->awoken_ = false;
      }
      for (Component* c : lateComponents) c->awoken_ = false;
    }
    // The nested call frees the late ones and takes them off the doomed objects, so the next scan
    // finds only what its removal calls added.
    RemoveNow(std::move(lateObjects), std::move(lateComponents), depth + 1);
  }

  // Raw pointers leave these lists before the unique_ptrs below free what they point to.
  std::erase_if(ordered_, [&](Component* c) { return doomedComponents.count(c) > 0; });
  std::erase_if(pendingAwake_, [&](Component* c) { return doomedComponents.count(c) > 0; });
  for (GameObject* object : doomed) object->transform.DetachFromParent();
  for (const auto& object : objects_) {
    if (doomed.count(object.get())) continue;
    std::erase_if(object->components_,
                  [&](const std::unique_ptr<Component>& c) { return doomedComponents.count(c.get()) > 0; });
  }
  std::erase_if(objects_, [&](const std::unique_ptr<GameObject>& o) { return doomed.count(o.get()) > 0; });
}

// The root decides: a child stays when its root survives. Objects are freed before this returns,
// so it must not be called from inside a component's own call or a pass over a Snapshot; the scene
// change phase of StepOnce comes after those passes.
void World::RemoveSceneObjects() {
  std::vector<GameObject*> objects;
  for (const auto& object : objects_) {
    if (!object->transform.Root()->gameObject->SurvivesSceneChange()) objects.push_back(object.get());
  }
  std::erase_if(delayedRemovals_, [](const DelayedRemoval& d) {
    GameObject* object = d.object.Get();
    return !object || !object->transform.Root()->gameObject->SurvivesSceneChange();
  });
  std::vector<Component*> components = std::move(pendingComponentRemovals_);
  pendingComponentRemovals_.clear();
  RemoveNow(std::move(objects), std::move(components));
}

void World::Step(double unscaledSeconds) {
  owedSteps_ += fastForward > 0 ? fastForward : 1;
  // At 2.5 the first call owes 2.5, plays 2 and keeps 0.5; the next owes 3.0 and plays 3. The 1e-9
  // covers rounding: ten additions of 0.1 fall just short of 1 and would otherwise delay the step
  // by a frame.
  const int steps = static_cast<int>(owedSteps_ + 1e-9);
  owedSteps_ -= steps;
  for (int i = 0; i < steps; ++i) StepOnce(unscaledSeconds, i + 1 == steps);
}

// The clock moves first, so due routines and delayed removals see this step's time. Removals run
// before drawing, to clear what the updates marked, and again after the end-of-frame routines for
// what those mark. Those routines resume in undrawn steps too.
void World::StepOnce(double unscaledSeconds, bool drawn) {
  Time::Advance(unscaledSeconds);
  inFrame_ = true;
  if (inputPhase) inputPhase();
  RunStarts();
  RunUpdates();
  routines_.ResumeDue();
  ProcessRemovals();
  if (drawPhase && drawn) drawPhase();
  routines_.ResumeEndOfFrame();
  ProcessRemovals();
  inFrame_ = false;
  if (sceneChangePhase) sceneChangePhase();
}

}  // namespace engine
