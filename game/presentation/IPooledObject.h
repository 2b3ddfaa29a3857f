// What a component implements to hear that its object was just handed out by the object pool
// (ObjectPooler::TakeFromPool), every time, also when the object was already active: the place
// to reset itself for a new use.
#pragma once

namespace cafe {

class IPooledObject {
 public:
  virtual ~IPooledObject() = default;
  virtual void StartFromPool() = 0;
};

}  // namespace cafe
