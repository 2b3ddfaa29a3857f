#include "engine/ui/UiImage.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"

namespace engine {

// The longer side gives way and the rest is split evenly. A 200x100 sprite has aspect 2; in a
// 100x100 rectangle 1 > 2 fails, so the height becomes 50 and y moves down by 25.
ScreenRect UiImage::LayoutDrawnRect() const {
  ScreenRect rect = LayoutRect();
  if (!preserveAspect || !sprite || sprite->image.Empty()) return rect;
  const float aspect = static_cast<float>(sprite->image.width) / static_cast<float>(sprite->image.height);
  if (rect.w / rect.h > aspect) {
    const float w = rect.h * aspect;
    rect.x += (rect.w - w) / 2;
    rect.w = w;
  } else {
    const float h = rect.w / aspect;
    rect.y += (rect.h - h) / 2;
    rect.h = h;
  }
  return rect;
}

ScreenRect UiImage::DrawnRect() const {
  return PlaceInLayout(LayoutDrawnRect()).rect;
}

float UiImage::AlphaAt(Vector2 screen) const {
  Vector2 at;
  if (!ScreenToLayout(screen, &at)) return 0;
  const ScreenRect rect = LayoutDrawnRect();
  if (!rect.Contains(at)) return 0;
  const Vector2 picture{(at.x - rect.x) / rect.w, (at.y - rect.y) / rect.h};
  const ScreenRect drawn = PlaceInLayout(rect).rect;
  if (!FillCovers(fillMethod, fillAmount, picture, {drawn.w, drawn.h})) return 0;
  // A picture that comes without its pixels (read when first needed) has them read for the first
  // hit test and kept for the later ones, as the renderer keeps them for a drawn one.
  if (sprite && !sprite->image.HasPixels() && sprite->loadPixels)
    const_cast<Sprite&>(*sprite).image = sprite->loadPixels();  // NOTE: sprites are made mutable
  // A picture whose pixels have been let go counts as covered wherever it is drawn.
  if (!sprite || !sprite->image.HasPixels()) return color.a;
  const Image& image = sprite->image;
  const int x = std::clamp(static_cast<int>(picture.x * static_cast<float>(image.width)), 0, image.width - 1);
  const int y =
      std::clamp(static_cast<int>(picture.y * static_cast<float>(image.height)), 0, image.height - 1);
  return static_cast<float>(image.Pixel(x, y)[3]) / 255.0f;
}

void UiImage::Draw(Renderer& renderer) {
  Color tint = color;
  const Button* button = GetComponent<Button>();
  if (button) tint = tint * button->CurrentTint();
  if (sprite) {
    // The alpha hit test reads the picture's pixels: they stay in memory.
    if (button && button->alphaHitTestMinimumThreshold > 0) renderer.KeepPixels(sprite);
    renderer.DrawPlaced(sprite, PlaceInLayout(LayoutDrawnRect()), tint, fillMethod, fillAmount);
  } else if (tint.a > 0) {
    // With no sprite there is no shape to keep, so the panel fills the whole placement and
    // preserveAspect has no effect.
    renderer.FillPlaced(Placement(), tint, fillMethod, fillAmount);
  }
}

}  // namespace engine
