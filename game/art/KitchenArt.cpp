#include "game/art/ArtKit.h"

namespace cafe::art {

ArtTable KitchenArt() { return {}; }

}  // namespace cafe::art
