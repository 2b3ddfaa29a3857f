// What carries dishes in its hands: the waiter. A carried dish's swell follows the carrier's own
// scale (LerpScale) and its draw order is set by the carrier's (SortingLayer), so the tweens and the
// depth sorter ask a scene object whether it, or one above it, is a carrier instead of knowing
// the waiter itself.
#pragma once

namespace cafe {

class Carrier {
 public:
  virtual ~Carrier() = default;
};

}  // namespace cafe
