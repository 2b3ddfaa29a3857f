// The end screen's mark of a relaxed day: a line under the day's figures, shown only when some
// customer of the day was given relaxed patience (the relaxed-mode setting), so a result earned
// with more time is never mistaken for one earned without.
#pragma once

#include "engine/core/Component.h"

namespace cafe {

class RelaxedDayMark : public engine::Component {
 public:
  static constexpr const char* kText = "Relaxed mode: cats 1.5 times as patient";
  void Start() override;  // shows its object for a relaxed day, hides it for any other
};

}  // namespace cafe
