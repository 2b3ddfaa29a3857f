// The legs of the two small tweens. A position tween rises (`UP`), comes back (`DOWN`) and rests
// (`NONE`); a scale tween swells (`GROW`), shrinks back (`SHRINK`) and rests. Other components
// play a tween once by setting its state to `UP` or `GROW`, and read `NONE` to know it has ended.
// With the player's reduced-motion setting a tween ends at rest as soon as it is started.
#pragma once

#include <cstdint>

namespace cafe {

enum class LerpStatePos : int32_t {
  NONE = 0,  // at rest
  UP = 1,    // rest position to raised position
  DOWN = 2,  // raised position back to rest
};

enum class LerpStateScale : int32_t {
  NONE = 0,    // at rest
  GROW = 1,    // rest scale to swollen scale
  SHRINK = 2,  // swollen scale back to rest
};

}  // namespace cafe
