/*
 * Builds the floor's path finder when the component awakes, overriding the scene's cell size.
 */
#include "game/navigation/GridObject.h"

namespace cafe {

void GridObject::Awake() {
  gridCellSize = kCellSize;
  pathFinding = std::make_unique<PathFinding>(width, height, kCellSize, originPosition);
}

}  // namespace cafe
