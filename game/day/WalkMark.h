// The ring left on the floor where a tap sends the waiter walking, so a tap on bare floor shows
// what it did: it appears at the tapped point, grows a little and fades away. The object's own
// sprite is the ring; it is hidden while no walk has been asked for.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace cafe {

class WalkMark : public engine::Component {
 public:
  float seconds = 0.6f;  // from the tap to gone
  float grow = 0.4f;     // how much larger it ends than it starts

  void Start() override;   // hidden until the first walk
  void Update() override;  // the fade
  void ShowAt(engine::Vector2 point);
  bool Showing() const { return left_ > 0; }

 private:
  float left_ = 0;  // seconds until it has faded
};

}  // namespace cafe
