// The café floor by keyboard and controller: everything a tap on the floor could do something
// with now (a waving cat, a free table while someone waits, a table to serve or collect, a dish
// on the counter, money, the bin) is offered to the screen's focus as a spot, beside the buttons,
// so the arrow keys or the stick move the one focus ring among them by position and Return or A
// acts as a tap on the one chosen: a tap in its middle, through the same path as a finger's.
// What counts is asked of the tap dispatcher itself (ActionController::Tappable).
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/UiFocus.h"

namespace cafe {

class ActionController;

class FloorFocus : public engine::Component {
 public:
  static constexpr float kRingSize = 64;  // the ring round a spot, in reference pixels (720 tall)

  engine::Ref<ActionController> taps;  // scene data

  void Awake() override;      // offers the floor's spots to the focus
  void OnDestroy() override;  // and takes them back

  std::vector<engine::FocusSpot> Spots();  // what a tap could reach now
};

}  // namespace cafe
