// The scene singleton: a component class of which a scene holds one, reachable through the
// class-level `Instance`. The first one created registers itself in its Awake; a second one
// removes its own object and `Instance` stays the first. The removal takes effect at the end of
// the frame, like every removal, so the rest of the second one's Awake still runs and so do the
// Awakes of the other components on its object, as a scene's data expects; it never gets a
// first frame. `Instance` is a weak reference: it reads as absent once its component is removed,
// and the next one created takes over (also one created in the frame in which the old one's
// object was sent for removal). A singleton that must survive scene changes (the audio manager)
// registers with `survive` set; its whole root object moves on, and the copy the next scene
// brings along removes itself.
//
//   class ScoreManager : public engine::SceneSingleton<ScoreManager> {
//     void Awake() override { if (!RegisterInstance()) return; ... }
//   };
//
// A subclass without an Awake of its own registers through the one here. A singleton that also
// stands for a narrower component kind (the level manager is the day's ledger that customers read)
// names that kind as Base, itself a Component.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"

namespace engine {

template <class T, class Base = Component>
class SceneSingleton : public Base {
 public:
  static inline Ref<T> Instance;  // the scene's one, or absent

  void Awake() override { RegisterInstance(); }

 protected:
  // Registers this component as Instance when no live one is there; otherwise removes this
  // component's object (or only this component, when it shares its object with the Instance).
  // True when this one is (now) the Instance.
  bool RegisterInstance(bool survive = false) {
    T* self = static_cast<T*>(this);
    T* current = Instance.Get();
    GameObject* own = this->gameObject;
    if (current && current != self && !current->gameObject->IsPendingRemoval()) {
      if (current->gameObject == own) {
        own->world->Destroy(this);
      } else {
        own->world->Destroy(own);
      }
      return false;
    }
    Instance = self;
    if (survive) own->DontDestroyOnLoad();
    return true;
  }
  bool IsInstance() const { return Instance.Get() == static_cast<const T*>(this); }
};

}  // namespace engine
