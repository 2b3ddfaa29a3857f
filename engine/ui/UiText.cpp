#include "engine/ui/UiText.h"

#include <cmath>

namespace engine {

void UiText::Draw(Renderer& renderer) {
  if (text.empty() || color.a <= 0) return;
  const float scale = ScaleFactor();
  const int pixelSize = std::max(4, static_cast<int>(std::lround(fontSize * scale)));
  const TextTexture* texture = renderer.Text(*this, text, pixelSize, weight, alignment);
  if (!texture) return;
  // Placed in the base rectangle on whole pixels, then moved, grown and turned with the element:
  // the texture is stretched, not drawn again, while a tween grows it.
  const ScreenRect rect = LayoutRect();
  const Vector2 anchorPoint = AnchorPivot(anchor);  // y up: 1 is the top
  const float w = static_cast<float>(texture->width);
  const float h = static_cast<float>(texture->height);
  const float x = rect.x + (rect.w - w) * anchorPoint.x;
  const float y = rect.y + (rect.h - h) * (1 - anchorPoint.y);
  renderer.DrawPlaced(*texture, PlaceInLayout({std::round(x), std::round(y), w, h}), color);
}

}  // namespace engine
