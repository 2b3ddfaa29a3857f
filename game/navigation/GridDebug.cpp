#include "game/navigation/GridDebug.h"

#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace cafe {

namespace {
// Label sizes are given in points; a point is a tenth of a world unit, so a cell label of 20
// points is two units tall and fits inside a floor cell.
constexpr float kWorldUnitsPerPoint = 0.1f;

std::vector<DevelopmentLine>& Lines() {
  static std::vector<DevelopmentLine> lines;
  return lines;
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

void DrawLine(engine::Vector3 from, engine::Vector3 to, engine::Vector3 color, float seconds) {
  Lines().push_back({from, to, color, engine::Time::time + seconds});
}

std::vector<DevelopmentLine> LiveLines() {
  auto& lines = Lines();
  std::erase_if(lines, [](const DevelopmentLine& line) { return line.until < engine::Time::time; });
  return lines;
}

void ClearLines() {
  Lines().clear();
}

}  // namespace GridDebug
}  // namespace cafe
