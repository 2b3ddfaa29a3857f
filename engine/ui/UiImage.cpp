#include "engine/ui/UiImage.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"

namespace engine {

ScreenRect UiImage::DrawnRect() const {
  ScreenRect rect = Rect();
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

float UiImage::AlphaAt(Vector2 screen) const {
  const ScreenRect rect = DrawnRect();
  if (!rect.Contains(screen)) return 0;
  if (!sprite || sprite->image.Empty()) return color.a;
  const Image& image = sprite->image;
  const int x = std::clamp(static_cast<int>((screen.x - rect.x) / rect.w * image.width), 0, image.width - 1);
  const int y =
      std::clamp(static_cast<int>((screen.y - rect.y) / rect.h * image.height), 0, image.height - 1);
  return static_cast<float>(image.Pixel(x, y)[3]) / 255.0f;
}

void UiImage::Draw(Renderer& renderer) {
  Color tint = color;
  if (const Button* button = GetComponent<Button>()) tint = tint * button->CurrentTint();
  if (sprite) {
    renderer.DrawSprite(sprite, DrawnRect(), tint);
  } else if (tint.a > 0) {
    renderer.FillRect(Rect(), tint);
  }
}

}  // namespace engine
