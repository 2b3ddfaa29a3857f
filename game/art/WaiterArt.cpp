#include "game/art/ArtKit.h"

namespace cafe::art {

ArtTable WaiterArt() { return {}; }

}  // namespace cafe::art
