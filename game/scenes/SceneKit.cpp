#include "game/scenes/SceneKit.h"

#include <algorithm>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/art/Art.h"

namespace cafe {

namespace {

engine::Transform* TransformOf(engine::GameObject* object) {
  return object ? &object->transform : nullptr;
}

// The sprite's rectangle relative to the object's position, in local units: its size and the
// offset of its centre from the pivot, mirrored as the renderer mirrors it.
struct SpriteBox {
  engine::Vector2 size;
  engine::Vector2 centre;
};

bool SpriteBoxOf(const engine::GameObject& object, SpriteBox& out) {
  const engine::SpriteRenderer* renderer = SpriteOf(object);
  if (!renderer || !renderer->sprite) {
    engine::Log::Write("SceneKit: " + object.name + " has no sprite to size its collider");
    return false;
  }
  const engine::Sprite& sprite = *renderer->sprite;
  out.size = sprite.WorldSize();
  out.centre = {(0.5f - sprite.pivot.x) * out.size.x, (0.5f - sprite.pivot.y) * out.size.y};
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
  object->transform.localPosition = {at.x, at.y, -10};
  auto* camera = object->AddComponent<engine::Camera>();
  camera->orthographicSize = orthographicSize;
  camera->backgroundColor = background;
  return camera;
}

engine::GameObject* MakeSprite(const std::string& name, const std::string& art, engine::Vector3 at,
                               int sortingOrder, engine::GameObject* parent) {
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
  auto* collider = object.AddComponent<engine::BoxCollider2D>();
  SpriteBox box;
  if (SpriteBoxOf(object, box)) {
    collider->size = box.size * fit;
    collider->offset = box.centre;
  }
  return collider;
}

engine::CircleCollider2D* AddCircleCollider(engine::GameObject& object, float fit) {
  auto* collider = object.AddComponent<engine::CircleCollider2D>();
  SpriteBox box;
  if (SpriteBoxOf(object, box)) {
    collider->radius = std::min(box.size.x, box.size.y) / 2 * fit;
    collider->offset = box.centre;
  }
  return collider;
}

// ---- particles ----

void ApplyPreset(engine::ParticleEmitter& emitter, ParticlePreset preset) {
  switch (preset) {
    case ParticlePreset::DUST:
      emitter.sprite = Art::Get("effect/dust");
      emitter.emitRate = 9;
      emitter.lifetime = 0.7f;
      emitter.speed = 3;
      emitter.spreadDegrees = 60;
      emitter.startSize = 1.8f;
      emitter.endSize = 3.6f;
      emitter.startAlpha = 0.7f;
      break;
    case ParticlePreset::STEAM:
      emitter.sprite = Art::Get("effect/steam");
      emitter.emitRate = 3;
      emitter.lifetime = 1.6f;
      emitter.speed = 4;
      emitter.spreadDegrees = 12;
      emitter.startSize = 2.5f;
      emitter.endSize = 5;
      emitter.startAlpha = 0.8f;
      emitter.burstOnStart = 3;
      break;
    case ParticlePreset::SPARKLE:
      emitter.sprite = Art::Get("effect/sparkle");
      emitter.emitting = false;
      emitter.lifetime = 0.8f;
      emitter.speed = 18;
      emitter.spreadDegrees = 70;
      emitter.gravity = {0, -30};
      emitter.startSize = 3;
      emitter.endSize = 1;
      emitter.spin = 180;
      break;
    case ParticlePreset::SMOKE:
      emitter.sprite = Art::Get("effect/smoke");
      emitter.emitting = false;
      emitter.lifetime = 0.9f;
      emitter.lifetimeSpread = 0.2f;
      emitter.speed = 6;
      emitter.speedSpread = 2;
      emitter.spreadDegrees = 80;
      emitter.gravity = {0, 4};
      emitter.startSize = 2.5f;
      emitter.endSize = 5.5f;
      emitter.startAlpha = 0.8f;
      emitter.spawnRadius = 1;
      break;
  }
}

engine::ParticleEmitter* MakeParticles(const std::string& name, ParticlePreset preset, engine::Vector3 at,
                                       int sortingOrder, engine::GameObject* parent) {
  engine::GameObject* object = engine::CreateGameObject(name, TransformOf(parent));
  object->transform.localPosition = at;
  auto* emitter = object->AddComponent<engine::ParticleEmitter>();
  ApplyPreset(*emitter, preset);
  emitter->sortingOrder = sortingOrder;
  return emitter;
}

// ---- the screen ----

void Place(engine::UiElement& element, const UiPlace& place) {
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
  engine::UiImage* image = MakeImage(parent, name, look.art, place);
  MakeText(*image->gameObject, "Caption", look.caption, look.fontSize, look.captionColor,
           UiPlace::Fill(look.captionOffset));
  auto* button = image->gameObject->AddComponent<engine::Button>();
  if (onClick) button->onClick.AddListener(std::move(onClick));
  return button;
}

engine::UiText* CaptionOf(const engine::Button& button) {
  return button.gameObject->GetComponentInChildren<engine::UiText>(true);
}

engine::Slider* MakeSlider(engine::GameObject& parent, const std::string& name, const UiPlace& place,
                           float value, std::function<void(float)> onValueChanged) {
  auto* slider = engine::CreateGameObject(name, &parent.transform)->AddComponent<engine::Slider>();
  Place(*slider, place);
  slider->trackSprite = Art::Get("ui/slider/track");
  slider->knobSprite = Art::Get("ui/slider/knob");
  slider->SetValueWithoutNotify(value);
  if (onValueChanged) slider->onValueChanged.AddListener(std::move(onValueChanged));
  return slider;
}

}  // namespace cafe
