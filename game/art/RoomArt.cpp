#include "game/art/ArtKit.h"

namespace cafe::art {

ArtTable RoomArt() { return {}; }

}  // namespace cafe::art
