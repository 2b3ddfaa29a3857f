#include "game/art/ArtKit.h"

namespace cafe::art {

ArtTable UiArt() { return {}; }

}  // namespace cafe::art
