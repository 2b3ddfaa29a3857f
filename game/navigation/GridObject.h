// The café floor of a scene: when it is created it builds the scene's path finder (and with it
// the grid of path nodes) from the floor's size and origin, so the grid exists before any
// component's first frame. Cells are always 4.125 world units, whatever the scene sets. The
// path finder lives as long as this component.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "game/navigation/PathFinding.h"

namespace cafe {

class GridObject : public engine::Component {
 public:
  static constexpr float kCellSize = 4.125f;  // the café's cell, not 4: the floor art is laid out on it
  // Built before every other component's creation call, so the grid is there for them.
  static constexpr int executionOrder = -1000;

  // scene data
  int32_t width = 0;
  int32_t height = 0;
  float gridCellSize = kCellSize;  // overwritten with 4.125 when created
  engine::Vector3 originPosition;  // lower-left corner of the floor

  void Awake() override;

  std::unique_ptr<PathFinding> pathFinding;
};

}  // namespace cafe
