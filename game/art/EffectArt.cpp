#include "game/art/ArtKit.h"

namespace cafe::art {

ArtTable EffectArt() { return {}; }

}  // namespace cafe::art
