#include "game/navigation/GridDebug.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "game/navigation/Unit.h"

namespace cafe {

namespace {
// Label sizes are given in points; a point is a tenth of a world unit, so a cell label of 20
// points is two units tall and fits inside a floor cell.
constexpr float kWorldUnitsPerPoint = 0.1f;

std::vector<DevelopmentLine>& Lines() {
  static std::vector<DevelopmentLine> lines;
  return lines;
}

bool Expired(const DevelopmentLine& line) {
  if (line.frame >= 0) return line.frame != engine::Time::frameCount;
  return line.until < engine::Time::time;
}

// A white square a world unit across: a bar is this, stretched along the line and tinted.
engine::SpriteRef BarSprite() {
  static const engine::SpriteRef sprite = [] {
    constexpr int kSide = 4;
    auto bar = std::make_shared<engine::Sprite>();
    bar->name = "dev/line";
    bar->image = engine::Image(kSide, kSide);
    std::fill(bar->image.rgba.begin(), bar->image.rgba.end(), uint8_t{255});
    bar->pixelsPerUnit = kSide;
    return engine::SpriteRef(std::move(bar));
  }();
  return sprite;
}
}  // namespace

void GridLabel::SetText(const std::string& text) const {
  if (engine::TextLabel* label = label_.Get()) label->text = text;
}

namespace GridDebug {

engine::TextLabel* CreateWorldText(const std::string& text, engine::Transform* parent,
                                   engine::Vector3 localPosition, float fontSize,
                                   std::optional<engine::Color> color, engine::TextAnchor textAnchor,
                                   engine::TextAlignment textAlignment, int sortingOrder) {
  return CreateWorldText(parent, text, localPosition, fontSize, color.value_or(engine::Color::White()),
                         textAnchor, textAlignment, sortingOrder);
}

engine::TextLabel* CreateWorldText(engine::Transform* parent, const std::string& text,
                                   engine::Vector3 localPosition, float fontSize, engine::Color color,
                                   engine::TextAnchor textAnchor, engine::TextAlignment textAlignment,
                                   int sortingOrder) {
  engine::GameObject* object = engine::World::Current().CreateGameObject("World_Text");
  engine::TextLabel* label = object->AddComponent<engine::TextLabel>();
  object->transform.SetParent(parent, false);
  object->transform.localPosition = localPosition;
  label->anchor = textAnchor;
  label->alignment = textAlignment;
  label->text = text;
  label->fontSize = fontSize * kWorldUnitsPerPoint;
  label->color = color;
  label->sortingOrder = sortingOrder;
  return label;
}

GridLabel CreateWorldText(const std::string& text, engine::Transform* parent, engine::Vector3 position,
                          float fontSize, engine::Color color, int sortingOrder) {
  return GridLabel(CreateWorldText(text, parent, position, fontSize, color, engine::TextAnchor::MIDDLE_CENTER,
                                   engine::TextAlignment::LEFT, sortingOrder));
}

void DrawLine(engine::Vector3 from, engine::Vector3 to, engine::Color color, float seconds) {
  // A line for no time is kept by its frame, so that it is not drawn again (and does not pile
  // up) while a paused game's clock stands still.
  const int64_t frame = seconds > 0 ? -1 : engine::Time::frameCount;
  Lines().push_back({from, to, color, engine::Time::time + seconds, frame});
}

std::vector<DevelopmentLine> LiveLines() {
  auto& lines = Lines();
  std::erase_if(lines, Expired);
  return lines;
}

void ClearLines() {
  Lines().clear();
}

}  // namespace GridDebug

void DevelopmentLinesView::Update() {
  std::vector<DevelopmentLine> lines;
  if (showing) {
    for (Unit* unit : gameObject->world->FindObjectsOfType<Unit>()) unit->OnDrawGizmos();
    lines = GridDebug::LiveLines();
  }
  shown_ = static_cast<int>(lines.size());
  // A turned picture thinner than two screen pixels is lost by the software renderer, so a bar
  // is never drawn thinner than that, however far the camera looks.
  const engine::Camera* camera = engine::Camera::Main();
  const float pixels = camera ? camera->PixelsPerUnit() : 0;
  const float thick = pixels > 0 ? std::max(thickness, kMinimumPixels / pixels) : thickness;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (i == bars_.size() || !bars_[i].Get()) {
      engine::GameObject* object = gameObject->world->CreateGameObject("Development line", transform);
      object->hideInListings = true;
      auto* renderer = object->AddComponent<engine::SpriteRenderer>();
      renderer->sprite = BarSprite();
      if (i == bars_.size()) {
        bars_.emplace_back(renderer);
      } else {
        bars_[i] = renderer;
      }
    }
    engine::SpriteRenderer* bar = bars_[i].Get();
    const DevelopmentLine& line = lines[i];
    const engine::Vector3 along = line.to - line.from;
    const float length = std::hypot(along.x, along.y) + thick;
    float degrees = std::atan2(along.y, along.x) * 180 / std::numbers::pi_v<float>;
    // A bar reads the same both ways round, so its turn is kept within an eighth: a line running
    // leftward is a bar running rightward, and a steep line is a standing bar, so upright lines
    // (a grid's edges) are drawn without a turn, edge to edge on whole pixels.
    if (degrees > 90) degrees -= 180;
    if (degrees <= -90) degrees += 180;
    const bool standing = std::abs(degrees) > 45;
    if (standing) degrees -= degrees > 0 ? 90 : -90;
    bar->gameObject->SetActive(true);
    bar->transform->SetPosition((line.from + line.to) / 2);
    bar->transform->SetRotation(engine::Quaternion::Euler(0, 0, degrees));
    bar->transform->localScale =
        standing ? engine::Vector3{thick, length, 1} : engine::Vector3{length, thick, 1};
    bar->color = line.color;
    bar->sortingOrder = sortingOrder;
  }
  for (size_t i = lines.size(); i < bars_.size(); ++i) {
    if (engine::SpriteRenderer* bar = bars_[i].Get()) bar->gameObject->SetActive(false);
  }
}

void DevelopmentLinesView::OnDestroy() {
  GridDebug::ClearLines();
}

engine::SpriteRenderer* DevelopmentLinesView::Bar(int index) const {
  if (index < 0 || index >= shown_ || index >= static_cast<int>(bars_.size())) return nullptr;
  return bars_[static_cast<size_t>(index)].Get();
}

}  // namespace cafe
