// Writes the café's layout to the game trace once, on the day's first frame: every table with its
// position and seats, the counter slots, the bin, the door and the waiter's start. A trace then
// says where things are, so a bug report or a designer's script can name a table by its id and
// tap at it.
#pragma once

#include "engine/core/Component.h"

namespace cafe {

class LayoutTrace : public engine::Component {
 public:
  static constexpr int executionOrder = -600;  // the first line of the day's trace
  void Start() override;
};

}  // namespace cafe
