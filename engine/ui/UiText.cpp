#include "engine/ui/UiText.h"

#include <algorithm>
#include <cmath>

namespace engine {

void UiText::Draw(Renderer& renderer) {
  if (text.empty() || color.a <= 0) return;
  const float scale = ScaleFactor();
  const float grown = textScale > 1 ? textScale : 1;
  const int pixelSize = std::max(4, static_cast<int>(std::lround(fontSize * scale * grown)));
  const TextTexture* texture = renderer.Text(*this, text, pixelSize, weight, alignment);
  if (!texture) return;
  // Placed in the base rectangle on whole pixels, then moved, grown and turned with the element:
  // the texture is stretched, not drawn again, while a tween grows it.
  const ScreenRect rect = LayoutRect();
  const Vector2 anchorPoint = AnchorPivot(anchor);  // y up: 1 is the top
  float w = static_cast<float>(texture->width);
  float h = static_cast<float>(texture->height);
  if (grown > 1) {
    // Grown text keeps inside its rectangle, shrinking back at most to its laid-out size.
    const float fit = std::min({1.f, rect.w > 0 ? rect.w / w : 1.f, rect.h > 0 ? rect.h / h : 1.f});
    const float shrink = std::max(fit, 1 / grown);
    w *= shrink;
    h *= shrink;
  }
  const float x = rect.x + (rect.w - w) * anchorPoint.x;
  const float y = rect.y + (rect.h - h) * (1 - anchorPoint.y);
  renderer.DrawPlaced(*texture, PlaceInLayout({std::round(x), std::round(y), w, h}), color);
}

}  // namespace engine
