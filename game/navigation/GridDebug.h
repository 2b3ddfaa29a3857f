// The developer display of a grid: a world-space text label on every cell and development lines
// along the cell edges. Nothing in the game turns it on; developer scenes may. Labels are real
// text labels (engine/render TextLabel on an object named "World_Text"); development lines are
// kept in a list with their time to live, for a development view to draw, and never appear in
// the game. Depends on engine/core and engine/render (TextLabel, Color).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/Color.h"
#include "engine/render/TextLabel.h"

namespace cafe {

// One cell's label, held weakly: the label object belongs to the scene and may go before the grid.
class GridLabel {
 public:
  GridLabel() = default;
  explicit GridLabel(engine::TextLabel* label) : label_(label) {}
  void SetText(const std::string& text) const;  // nothing when the label is gone
  engine::TextLabel* Get() const { return label_.Get(); }

 private:
  engine::Ref<engine::TextLabel> label_;
};

// A development line: drawn by development views only, until `until` (game time) has passed.
struct DevelopmentLine {
  engine::Vector3 from;
  engine::Vector3 to;
  engine::Vector3 color;  // red, green, blue
  double until = 0;
};

namespace GridDebug {

// labels (shared by every grid, whatever its cell type)
engine::TextLabel* CreateWorldText(const std::string& text, engine::Transform* parent,
                                   engine::Vector3 localPosition, float fontSize,
                                   std::optional<engine::Color> color, engine::TextAnchor textAnchor,
                                   engine::TextAlignment textAlignment,
                                   int sortingOrder);  // no colour: white
engine::TextLabel* CreateWorldText(engine::Transform* parent, const std::string& text,
                                   engine::Vector3 localPosition, float fontSize, engine::Color color,
                                   engine::TextAnchor textAnchor, engine::TextAlignment textAlignment,
                                   int sortingOrder);
// The cell label a grid makes: middle centre, left-aligned, at a world position.
GridLabel CreateWorldText(const std::string& text, engine::Transform* parent, engine::Vector3 position,
                          float fontSize, engine::Color color, int sortingOrder);
inline engine::Color White() {
  return engine::Color::White();
}

// development lines
void DrawLine(engine::Vector3 from, engine::Vector3 to, engine::Vector3 color, float seconds);
std::vector<DevelopmentLine> LiveLines();  // the lines whose time has not run out
void ClearLines();

}  // namespace GridDebug
}  // namespace cafe
