// The scene singleton: a component class of which a scene holds one, reachable through the
// class-level `Instance`. The first one created registers itself in its Awake; a second one in the
// same scene removes its own object (the rest of its Awake still runs, as a scene's data expects)
// and `Instance` stays the first. `Instance` is a weak reference, so it reads as absent once its
// component is removed, and the next scene's component takes over. A singleton that must survive
// scene changes (the audio manager) registers with `survive` set. Depends on engine/core.
//
//   class ScoreManager : public engine::SceneSingleton<ScoreManager> {
//     void Awake() override { if (!RegisterInstance()) return; ... }
//   };
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"

namespace engine {

template <class T>
class SceneSingleton : public Component {
 public:
  static inline Ref<T> Instance;  // the scene's one, or absent

 protected:
  // Registers this component as Instance when none is live; otherwise removes this component's
  // object. True when this one is (now) the Instance.
  bool RegisterInstance(bool survive = false) {
    T* self = static_cast<T*>(this);
    if (!Instance) {
      Instance = self;
      if (survive) gameObject->DontDestroyOnLoad();
      return true;
    }
    if (Instance.Get() == self) return true;
    gameObject->world->Destroy(gameObject);
    return false;
  }
  bool IsInstance() const { return Instance.Get() == static_cast<const T*>(this); }
};

}  // namespace engine
