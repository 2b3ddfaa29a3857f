// A stand-in for the waiter in presentation tests: a component that carries dishes and nothing else.
#pragma once

#include "engine/core/Component.h"
#include "game/presentation/Carrier.h"

namespace cafe::testing {

struct CarrierStandIn : engine::Component, Carrier {};

}  // namespace cafe::testing
