#include "game/art/ArtKit.h"

namespace cafe::art {

ArtTable FurnitureArt() { return {}; }

}  // namespace cafe::art
