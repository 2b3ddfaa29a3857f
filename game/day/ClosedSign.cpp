#include "game/day/ClosedSign.h"

namespace cafe {

void ClosedSign::Start() {
  target = {xDestination, yDestination};
}

void ClosedSign::Update() {}

}  // namespace cafe
