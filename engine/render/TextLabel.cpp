/*
 * Maps an anchor to its box point by enum order: LOWER_RIGHT (8) gives (1, 0).
 */
#include "engine/render/TextLabel.h"

namespace engine {

Vector2 AnchorPivot(TextAnchor anchor) {
  const int index = static_cast<int>(anchor);
  const int column = index % 3;
  const int row = index / 3;
  return {static_cast<float>(column) * 0.5f, 1.0f - static_cast<float>(row) * 0.5f};
}

}  // namespace engine
