#include "engine/core/GameObject.h"

#include "engine/core/World.h"

namespace engine {

GameObject::GameObject(World* w, std::string n) : name(std::move(n)), transform(this), world(w) {}

GameObject::~GameObject() = default;

bool GameObject::ActiveInHierarchy() const {
  for (const Transform* t = &transform; t; t = t->Parent()) {
    if (!t->gameObject->activeSelf_) return false;
  }
  return true;
}

void GameObject::SetActive(bool active) {
  if (active == activeSelf_) return;
  const bool wasActive = ActiveInHierarchy();
  activeSelf_ = active;
  ActivationChanged(wasActive);
}

// NOTE: reparenting changes the active flag in the hierarchy too (the pool keeps its objects under
// an inactive root), so Transform::SetParent comes through here as well.
void GameObject::ActivationChanged(bool wasActiveInHierarchy) {
  const bool isActive = ActiveInHierarchy();
  if (wasActiveInHierarchy && !isActive) world->OnDeactivated(this);
  if (!wasActiveInHierarchy && isActive) world->AwakeHierarchy(this);
}

void GameObject::Attach(std::unique_ptr<Component> component, int executionOrder) {
  Component* raw = component.get();
  raw->gameObject = this;
  raw->transform = &transform;
  raw->executionOrder_ = executionOrder;
  components_.push_back(std::move(component));
  world->Register(raw);
}

void GameObject::SendMessage(const std::string& message) {
  // Handlers may add components; walk by index over the ones present now.
  const size_t count = components_.size();
  for (size_t i = 0; i < count && i < components_.size(); ++i) components_[i]->ReceiveMessage(message);
}

void GameObject::DontDestroyOnLoad() {
  transform.Root()->gameObject->survives_ = true;
}

}  // namespace engine
