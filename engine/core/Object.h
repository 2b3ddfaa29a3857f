// The base of everything in a scene (objects and their components) and the weak reference to it.
// Every Object holds a slot in one registry; a slot pairs the object's address with a generation
// that changes when the object is removed. A Ref<T> keeps the slot and the generation it saw, so
// it reads as absent from the moment its target's removal takes effect and can never dangle.
// Game code keeps Refs across frames and raw pointers only within one frame.
#pragma once

#include <cassert>
#include <cstdint>

namespace engine {

class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  uint32_t Slot() const { return slot_; }              // registry slot, for Refs
  uint32_t Generation() const { return generation_; }  // generation Refs must match
  uint64_t Serial() const { return serial_; }          // creation order, unique for the run
  bool IsRemoved() const { return removed_; }          // removal has taken effect

  // Every Ref to this object reads as absent from now on. Called by the world when the removal
  // of this object takes effect, just before its removal calls.
  void MarkRemoved();

  static Object* Resolve(uint32_t slot, uint32_t generation);  // the live object, or null
  static uint32_t LiveCount();                                 // objects alive, for tests

 private:
  uint32_t slot_;
  uint32_t generation_;
  uint64_t serial_;
  bool removed_ = false;
};

// A weak reference to an Object of type T. Reads as null once the target is removed.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(T* target) {  // NOLINT: a pointer converts to a reference to it
    if (target && !target->IsRemoved()) {
      slot_ = target->Slot();
      generation_ = target->Generation();
    }
  }
  template <class U>
  Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.Get())) {}  // NOLINT: upcast

  T* Get() const {
    if (generation_ == 0) return nullptr;
    return static_cast<T*>(Object::Resolve(slot_, generation_));
  }
  T* operator->() const {
    T* target = Get();
    assert(target && "Ref used after its target was removed: test it first");
    return target;
  }
  T& operator*() const { return *operator->(); }
  explicit operator bool() const { return Get() != nullptr; }
  void Reset() { slot_ = generation_ = 0; }
  bool operator==(const Ref& other) const { return Get() == other.Get(); }
  bool operator==(const T* other) const { return Get() == other; }

 private:
  uint32_t slot_ = 0;
  uint32_t generation_ = 0;  // 0 means empty: live generations start at 1
};

}  // namespace engine
