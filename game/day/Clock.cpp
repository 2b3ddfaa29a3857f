#include "game/day/Clock.h"

namespace cafe {

void Clock::Start() {}

void Clock::Update() {}

}  // namespace cafe
