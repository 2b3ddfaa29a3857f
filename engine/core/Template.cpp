/*
 * Builds a template's tree inside a build scope and places its root before that scope closes.
 */
#include "engine/core/Template.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

GameObject* Instantiate(const Template& source, Vector3 position, Quaternion rotation, Transform* parent) {
  if (!source) {
    Log::Write("Instantiate: template " + (source.name.empty() ? std::string("(unnamed)") : source.name) +
               " has no builder");
    return nullptr;
  }
  World& world = World::Current();
  World::BuildScope scope(world);
  GameObject* root = source.build();
  if (!root) {
    Log::Write("Instantiate: template " + source.name + " built nothing");
    return nullptr;
  }
  // The scope closes on return, so Awake calls of the copy's components already see this parent,
  // position and rotation.
  if (parent) root->transform.SetParent(parent, false);
  root->transform.SetPosition(position);
  root->transform.SetRotation(rotation);
  return root;
}

}  // namespace engine
