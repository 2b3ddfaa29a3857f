// Templates: named builders of scene object trees. Instantiate runs a template's builder inside a
// build scope and places the result, so every copy is built fresh and its own references point
// into the copy. Fields that hold a "template object" hold a Template.
#pragma once

#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace engine {

struct Template {
  std::string name;
  std::function<GameObject*()> build;  // makes the tree and returns its root
  explicit operator bool() const { return static_cast<bool>(build); }
};

// Builds a copy of `source` at a world position and rotation, optionally under a parent. Returns
// null (with one log line) for an empty template.
GameObject* Instantiate(const Template& source, Vector3 position,
                        Quaternion rotation = Quaternion::Identity(), Transform* parent = nullptr);

}  // namespace engine
