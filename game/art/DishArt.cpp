#include "game/art/ArtKit.h"

namespace cafe::art {

ArtTable DishArt() { return {}; }

}  // namespace cafe::art
