// A first-in-first-out queue that can also be read and written by position and have an element
// taken out anywhere: the café's waiting line of groups, the kitchen's order queue and the
// ticket rail. Positions count from 0 at the front. A call with a position outside the queue, or
// a Dequeue of an empty queue, is the caller's mistake: it fails (an empty answer or false) and
// leaves the queue as it was. The queue holds its elements (references for objects, copies for
// value pairs) and owns nothing they refer to.
#pragma once

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace cafe {

template <class T>
class EnhancedQueue {
 public:
  // the queue
  void Enqueue(T item) {
    queue.push_back(std::move(item));
    count_ = static_cast<int32_t>(queue.size());
  }
  std::optional<T> Dequeue() { return Remove(0); }
  std::optional<T> Remove(int32_t index) {
    if (!InRange(index)) return std::nullopt;
    T item = std::move(queue[index]);
    queue.erase(queue.begin() + index);
    count_ = static_cast<int32_t>(queue.size());
    return item;
  }

  // by position
  const T* At(int32_t index) const { return InRange(index) ? &queue[index] : nullptr; }  // none outside
  bool Set(int32_t index, T value) {  // false outside, with nothing changed
    if (!InRange(index)) return false;
    queue[index] = std::move(value);
    return true;
  }
  const std::vector<T>& ToList() const { return queue; }  // the live list, front first; read only

  int32_t Count() const { return count_; }  // number of elements

 private:
  bool InRange(int32_t index) const { return index >= 0 && index < count_; }
  int32_t count_ = 0;  // kept equal to the list's length
  std::vector<T> queue;
};

}  // namespace cafe
