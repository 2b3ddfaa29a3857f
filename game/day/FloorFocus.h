// The café floor by keyboard and controller: everything a tap on the floor could do something
// with now (a waving cat, a free table while someone waits, a table to serve or collect, a dish
// on the counter, money, the bin) is offered to the screen's focus as a spot, beside the buttons,
// so the arrow keys or the stick move the one focus ring among them by position and Return or A
// acts as a tap on the one chosen: a tap in its middle, through the same path as a finger's.
// What counts is asked of the tap dispatcher itself (ActionController::Tappable). Each time the
// shown focus moves to another thing, the game trace gets "focus" with its name and its place on
// the floor, so a bug report (or a script playing by keys) can tell where the ring went.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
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
  void Update() override;     // the trace's "focus" when the ring has moved to another thing

  std::vector<engine::FocusSpot> Spots();  // what a tap could reach now

 private:
  struct Offered {
    std::string name;
    engine::ScreenRect rect;
  };
  std::unordered_map<uint64_t, Offered> offered_;  // the spots last offered, by id
  uint64_t traced_ = 0;                            // the thing the trace last named
};

}  // namespace cafe
