// Draws a sprite at its object's place: the object's world position, its rotation (a turn about z
// turns it; half a turn about y mirrors it left to right, as a negative x scale and `flipX` do),
// its scale, tinted by `color`, whole or filled in part (a clock's slice, a bar). Renderers are
// drawn by `sortingOrder` (higher in front), then by creation order (newer in front).
#pragma once

#include "engine/core/Component.h"
#include "engine/render/Color.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace engine {

class GameObject;
class World;

class SpriteRenderer : public Component {
 public:
  SpriteRef sprite;                          // nothing is drawn while empty
  Color color = Color::White();              // multiplies the sprite's colours and alpha
  bool flipX = false;                        // mirror left to right
  bool flipY = false;                        // mirror top to bottom
  int sortingOrder = 0;                      // draw order: higher in front
  FillMethod fillMethod = FillMethod::NONE;  // how much of the sprite is drawn (see FillMethod)
  float fillAmount = 1;                      // 0..1 of its width or of a full turn

  Vector2 WorldSize() const;  // the drawn size in world units (scale included, unsigned)
};

// The draw order the hit test sorts by: the highest sorting order among the object's own
// sprite renderers and text labels; when it has none, the highest among the sprite renderers
// of its children; 0 when there are none either. The renderer installs this as the
// world's `drawOrderOf`.
int DrawOrderOf(const GameObject& object);

// Makes the world's hit test sort by DrawOrderOf (the renderer does this on its first frame; a
// headless test without a renderer calls it itself).
void InstallDrawOrder(World& world);

}  // namespace engine
