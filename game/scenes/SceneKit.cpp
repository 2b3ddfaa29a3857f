/*
 * Turns short descriptions into ready scene objects. The builders share one pattern: create a
 * named object under its parent, add the component, fill its fields and return a pointer to it.
 * World objects are placed by local position, while screen elements go through Place, and larger
 * pieces such as buttons are put together from the smaller builders. Colliders are measured from
 * the sprite already on the object, so the sprite comes first. Particle presets are looked up as
 * plain values and then copied onto an emitter.
 */
#include "game/scenes/SceneKit.h"

#include <algorithm>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/art/Art.h"

namespace cafe {

namespace {

// Lets callers pass a null parent: the object is then created without one, and its local position
// is its world position.
engine::Transform* TransformOf(engine::GameObject* object) {
  return object ? &object->transform : nullptr;
}

// The sprite's rectangle relative to the object's position, in local units: its size and the
// offset of its centre from the pivot, mirrored as the renderer mirrors it.
struct SpriteBox {
  engine::Vector2 size;
  engine::Vector2 centre;
};

// Returns false and leaves `out` untouched when there is no renderer or no sprite, so callers must
// not read the box then.
bool SpriteBoxOf(const engine::GameObject& object, SpriteBox& out) {
  const engine::SpriteRenderer* renderer = SpriteOf(object);
  if (!renderer || !renderer->sprite) {
    engine::Log::Write("SceneKit: " + object.name + " has no sprite to size its collider");
    return false;
  }
  const engine::Sprite& sprite = *renderer->sprite;
  out.size = sprite.WorldSize();
  // The pivot is a fraction of the sprite. For a 4 x 2 sprite pivoted at its bottom middle (0.5,
  // 0) the centre is at (0, 1), one unit above the object.
  out.centre = {(0.5f - sprite.pivot.x) * out.size.x, (0.5f - sprite.pivot.y) * out.size.y};
  // Flipping mirrors the picture about the pivot, so the offset changes sign and the size stays. A
  // centred pivot gives 0 either way.
  if (renderer->flipX) out.centre.x = -out.centre.x;
  if (renderer->flipY) out.centre.y = -out.centre.y;
  return true;
}

}  // namespace

engine::GameObject* ChildObject(const engine::GameObject& object, int index) {
  engine::Transform* child = object.transform.GetChild(index);
  return child ? child->gameObject : nullptr;
}

// ---- the world ----

engine::Camera* MakeCamera(engine::Vector3 at, float orthographicSize, engine::Color background) {
  engine::GameObject* object = engine::CreateGameObject("Main Camera");
  object->tag = "MainCamera";
  // Only x and y of `at` are used; its z is ignored.
  object->transform.localPosition = {at.x, at.y, -10};
  auto* camera = object->AddComponent<engine::Camera>();
  camera->orthographicSize = orthographicSize;
  camera->backgroundColor = background;
  return camera;
}

engine::GameObject* MakeSprite(const std::string& name, const std::string& art, engine::Vector3 at,
                               int sortingOrder, engine::GameObject* parent) {
  // Both overloads end in the same setup; this one only resolves the name first.
  return MakeSprite(name, Art::Get(art), at, sortingOrder, parent);
}

engine::GameObject* MakeSprite(const std::string& name, engine::SpriteRef sprite, engine::Vector3 at,
                               int sortingOrder, engine::GameObject* parent) {
  engine::GameObject* object = engine::CreateGameObject(name, TransformOf(parent));
  object->transform.localPosition = at;
  auto* renderer = object->AddComponent<engine::SpriteRenderer>();
  renderer->sprite = std::move(sprite);
  renderer->sortingOrder = sortingOrder;
  return object;
}

engine::SpriteRenderer* SpriteOf(const engine::GameObject& object) {
  return object.GetComponent<engine::SpriteRenderer>();
}

engine::TextLabel* MakeLabel(const std::string& text, engine::Vector3 at, float fontSize, engine::Color color,
                             int sortingOrder, engine::GameObject* parent) {
  // The name is fixed here, so changing the label's text later does not rename the object.
  engine::GameObject* object = engine::CreateGameObject("Label " + text, TransformOf(parent));
  object->transform.localPosition = at;
  auto* label = object->AddComponent<engine::TextLabel>();
  label->text = text;
  label->fontSize = fontSize;
  label->color = color;
  label->sortingOrder = sortingOrder;
  return label;
}

// ---- colliders ----

engine::BoxCollider2D* AddBoxCollider(engine::GameObject& object, float fit) {
  // Measured once, at this call: set the sprite and its flips before, since later changes to them
  // do not resize the collider.
  auto* collider = object.AddComponent<engine::BoxCollider2D>();
  SpriteBox box;
  if (SpriteBoxOf(object, box)) {
    // `fit` scales the size but not the offset, so the box shrinks towards the picture's centre,
    // not its pivot. A 4 x 2 sprite with fit 0.8 gets 3.2 x 1.6.
    collider->size = box.size * fit;
    collider->offset = box.centre;
  }
  return collider;
}

engine::CircleCollider2D* AddCircleCollider(engine::GameObject& object, float fit) {
  auto* collider = object.AddComponent<engine::CircleCollider2D>();
  SpriteBox box;
  if (SpriteBoxOf(object, box)) {
    // Half the shorter side: a 4 x 2 sprite with fit 0.8 gets a radius of 0.8, and the long ends
    // stay outside the circle.
    collider->radius = std::min(box.size.x, box.size.y) / 2 * fit;
    collider->offset = box.centre;
  }
  return collider;
}

// ---- particles ----

namespace {

// What a preset sets on an emitter; the fields left out keep the emitter's defaults.
struct PresetLook {
  // The one field without a default, so each preset has to name its art.
  const char* art;
  bool emitting = true;
  float emitRate = 10;
  int burstOnStart = 0;
  float spawnRadius = 0;
  float lifetime = 1, lifetimeSpread = 0;
  float speed = 5, speedSpread = 0;
  float spreadDegrees = 30;
  engine::Vector2 gravity{0, 0};
  float spin = 0;
  float startSize = 2, endSize = 2;
  float startAlpha = 1;
};

PresetLook LookOf(ParticlePreset preset) {
  switch (preset) {
    case ParticlePreset::DUST:
      // Leaves `emitting` at true, so it runs until someone switches it off. Each puff doubles in
      // size, from 1.8 to 3.6.
      return {.art = "effect/dust",
              .emitRate = 9,
              .lifetime = 0.7f,
              .speed = 3,
              .spreadDegrees = 60,
              .startSize = 1.8f,
              .endSize = 3.6f,
              .startAlpha = 0.7f};
    case ParticlePreset::STEAM:
      // The starting burst of 3 puts steam over the dish at once, ahead of the slow emission. The
      // narrow spread of 12 keeps it a column.
      return {.art = "effect/steam",
              .emitRate = 3,
              .burstOnStart = 3,
              .lifetime = 1.6f,
              .speed = 4,
              .spreadDegrees = 12,
              .startSize = 2.5f,
              .endSize = 5,
              .startAlpha = 0.8f};
    case ParticlePreset::SPARKLE:
      // Emits nothing by itself. Gravity points down, so the stars fall while they shrink from 3
      // to 1.
      return {.art = "effect/sparkle",
              .emitting = false,
              .lifetime = 0.8f,
              .speed = 18,
              .spreadDegrees = 70,
              .gravity = {0, -30},
              .spin = 180,
              .startSize = 3,
              .endSize = 1};
    case ParticlePreset::SMOKE:
      // Also waits for Emit. Here gravity is positive and lifts the puffs, and the spreads and
      // spawn radius keep them from moving as one.
      return {.art = "effect/smoke",
              .emitting = false,
              .spawnRadius = 1,
              .lifetime = 0.9f,
              .lifetimeSpread = 0.2f,
              .speed = 6,
              .speedSpread = 2,
              .spreadDegrees = 80,
              .gravity = {0, 4},
              .startSize = 2.5f,
              .endSize = 5.5f,
              .startAlpha = 0.8f};
  }
  // Reached only by a value outside the enum. It uses the struct's defaults, such as a rate of 10,
  // not the DUST numbers.
  return {.art = "effect/dust"};
}

}  // namespace

void ApplyPreset(engine::ParticleEmitter& emitter, ParticlePreset preset) {
  // All fields of the look are written, including those the preset left out, so applying a second
  // preset leaves no motion or size of the first behind.
  const PresetLook look = LookOf(preset);
  emitter.sprite = Art::Get(look.art);
  emitter.emitting = look.emitting;
  emitter.emitRate = look.emitRate;
  emitter.burstOnStart = look.burstOnStart;
  emitter.spawnRadius = look.spawnRadius;
  emitter.lifetime = look.lifetime;
  emitter.lifetimeSpread = look.lifetimeSpread;
  emitter.speed = look.speed;
  emitter.speedSpread = look.speedSpread;
  emitter.spreadDegrees = look.spreadDegrees;
  emitter.gravity = look.gravity;
  emitter.spin = look.spin;
  emitter.startSize = look.startSize;
  emitter.endSize = look.endSize;
  emitter.startAlpha = look.startAlpha;
}

engine::ParticleEmitter* MakeParticles(const std::string& name, ParticlePreset preset, engine::Vector3 at,
                                       int sortingOrder, engine::GameObject* parent) {
  engine::GameObject* object = engine::CreateGameObject(name, TransformOf(parent));
  object->transform.localPosition = at;
  auto* emitter = object->AddComponent<engine::ParticleEmitter>();
  ApplyPreset(*emitter, preset);
  // Not part of a preset, so it is set here and survives a later ApplyPreset.
  emitter->sortingOrder = sortingOrder;
  return emitter;
}

// ---- the screen ----

void Place(engine::UiElement& element, const UiPlace& place) {
  // A stretched place ignores its anchor, pivot and size. Position is set after either branch, so
  // it shifts a stretched element too.
  if (place.stretch) {
    element.Stretch();
  } else {
    element.SetAnchors(place.anchor);
    element.pivot = place.pivot;
    element.size = place.size;
  }
  element.position = place.position;
}

engine::UiCanvas* MakeCanvas(const std::string& name, int sortingOrder) {
  auto* canvas = engine::CreateGameObject(name)->AddComponent<engine::UiCanvas>();
  canvas->sortingOrder = sortingOrder;
  return canvas;
}

engine::GameObject* MakePage(engine::UiCanvas& canvas, const std::string& name) {
  // A bare object with no UI component: it groups its children so that they can be switched on and
  // off together.
  return engine::CreateGameObject(name, &canvas.gameObject->transform);
}

engine::UiImage* MakeImage(engine::GameObject& parent, const std::string& name, const std::string& art,
                           const UiPlace& place, bool preserveAspect) {
  auto* image = engine::CreateGameObject(name, &parent.transform)->AddComponent<engine::UiImage>();
  if (!art.empty()) image->sprite = Art::Get(art);
  image->preserveAspect = preserveAspect;
  Place(*image, place);
  return image;
}

engine::UiText* MakeText(engine::GameObject& parent, const std::string& name, const std::string& text,
                         float fontSize, engine::Color color, const UiPlace& place) {
  auto* label = engine::CreateGameObject(name, &parent.transform)->AddComponent<engine::UiText>();
  label->text = text;
  label->fontSize = fontSize;
  label->color = color;
  Place(*label, place);
  return label;
}

engine::Button* MakeButton(engine::GameObject& parent, const std::string& name, const ButtonLook& look,
                           const UiPlace& place, std::function<void()> onClick) {
  // The image's object is the button itself: it carries the Button component and is the caption's
  // parent.
  engine::UiImage* image = MakeImage(parent, name, look.art, place);
  // The caption fills the button, so the size set below is a difference from the button's own. On
  // a 380 x 88 button it is about -58.7, which leaves a text width of about 321, 29.3 in from
  // either side.
  engine::UiText* caption = MakeText(*image->gameObject, "Caption", look.caption, look.fontSize,
                                     look.captionColor, UiPlace::Fill(look.captionOffset));
  // Text grown by the larger-text setting shrinks to fit this: the face clear of its round ends,
  // a third of the button's height in from either side.
  caption->size = {-2 * place.size.y / 3, 0};
  auto* button = image->gameObject->AddComponent<engine::Button>();
  // An empty std::function throws when called, so it is never added as a listener.
  if (onClick) button->onClick.AddListener(std::move(onClick));
  return button;
}

engine::UiText* CaptionOf(const engine::Button& button) {
  // For a button from MakeButton this is its caption, the one text made under it.
  return button.gameObject->GetComponentInChildren<engine::UiText>(true);
}

engine::Slider* MakeSlider(engine::GameObject& parent, const std::string& name, const UiPlace& place,
                           float value, std::function<void(float)> onValueChanged) {
  auto* slider = engine::CreateGameObject(name, &parent.transform)->AddComponent<engine::Slider>();
  Place(*slider, place);
  slider->trackSprite = Art::Get("ui/slider/track");
  slider->knobSprite = Art::Get("ui/slider/knob");
  // Set before the listener is added, so the starting value never reaches the handler.
  slider->SetValueWithoutNotify(value);
  // The handler may be left out, as BuildVolumeRows does when it hands its sliders to Settings.
  if (onValueChanged) slider->onValueChanged.AddListener(std::move(onValueChanged));
  return slider;
}

}  // namespace cafe
