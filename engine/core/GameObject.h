// A scene object: a name, a tag, its own active flag (and the one it has in its hierarchy), a
// Transform and components. Objects are made through the World (or a Template); removing one
// removes its children and components at the end of the frame's update phase. Objects can be
// hidden from development listings, marked to survive scene changes, and sent named messages.
#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace engine {

class World;

template <class T>
concept HasExecutionOrder = requires {
  { T::executionOrder } -> std::convertible_to<int>;
};

class GameObject : public Object {
 public:
  GameObject(World* world, std::string name);
  ~GameObject() override;

  // identity
  std::string name;
  std::string tag = "Untagged";
  bool hideInListings = false;  // left out of development listings
  bool CompareTag(const std::string& t) const { return tag == t; }

  // activation
  bool ActiveSelf() const { return activeSelf_; }
  bool ActiveInHierarchy() const;
  void SetActive(bool active);  // deactivating ends the routines of this object and its children

  // components
  template <class T, class... Args>
  T* AddComponent(Args&&... args);
  template <class T>
  T* GetComponent() const;
  template <class T>
  std::vector<T*> GetComponents() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;  // this object first
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;  // this object first
  const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

  // messages
  void SendMessage(const std::string& message);  // to every component with a handler for it

  // life
  void DontDestroyOnLoad();  // survive scene changes (a root object, with its children)
  bool SurvivesSceneChange() const { return survives_; }
  bool IsPendingRemoval() const { return pendingRemoval_; }

  Transform transform;
  World* const world;

 private:
  friend class World;
  friend class Transform;
  void Attach(std::unique_ptr<Component> component, int executionOrder);
  void ActivationChanged(bool wasActiveInHierarchy);  // ends routines or runs waiting Awakes
  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const;
  std::vector<std::unique_ptr<Component>> components_;
  bool activeSelf_ = true;
  bool survives_ = false;
  bool pendingRemoval_ = false;
};

// ---- templates ----

template <class T, class... Args>
T* GameObject::AddComponent(Args&&... args) {
  static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component type");
  auto component = std::make_unique<T>(std::forward<Args>(args)...);
  T* raw = component.get();
  int order = 0;
  if constexpr (HasExecutionOrder<T>) order = T::executionOrder;
  Attach(std::move(component), order);
  return raw;
}

template <class T>
T* GameObject::GetComponent() const {
  for (const auto& c : components_) {
    if (auto* t = dynamic_cast<T*>(c.get()); t && !c->removing_) return t;
  }
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
  std::vector<T*> out;
  for (const auto& c : components_) {
    if (auto* t = dynamic_cast<T*>(c.get()); t && !c->removing_) out.push_back(t);
  }
  return out;
}

template <class T>
void GameObject::CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const {
  if (!includeInactive && !ActiveInHierarchy()) return;
  for (const auto& c : components_) {
    if (auto* t = dynamic_cast<T*>(c.get()); t && !c->removing_) {
      out.push_back(t);
      if (firstOnly) return;
    }
  }
  for (Transform* child : transform.Children()) {
    child->gameObject->CollectInChildren(out, includeInactive, firstOnly);
    if (firstOnly && !out.empty()) return;
  }
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  std::vector<T*> out;
  CollectInChildren(out, includeInactive, true);
  return out.empty() ? nullptr : out.front();
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  CollectInChildren(out, includeInactive, false);
  return out;
}

template <class T>
T* GameObject::GetComponentInParent() const {
  for (const Transform* t = &transform; t; t = t->Parent()) {
    if (T* found = t->gameObject->GetComponent<T>()) return found;
  }
  return nullptr;
}

template <class T>
T* Component::GetComponent() const {
  return gameObject->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  return gameObject->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
  return gameObject->GetComponentInParent<T>();
}

}  // namespace engine
