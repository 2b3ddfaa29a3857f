// The developer display of a grid: a world-space text label on every cell and development lines
// along the cell edges. Nothing in the game turns it on; developer scenes may. Labels are real
// text labels (engine/render TextLabel on an object named "World_Text"); development lines are
// kept in a list with their time to live and drawn only by a DevelopmentLinesView, which only
// the developer scenes make, so they never appear in the game. The view also asks every unit
// with its `debug` flag for its route and turn boundaries each frame.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/Color.h"
#include "engine/render/SpriteRenderer.h"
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

// A development line: drawn by development views only, until `until` (game time) has passed;
// a line drawn for no time at all lasts for the frame in which it was drawn.
struct DevelopmentLine {
  engine::Vector3 from;
  engine::Vector3 to;
  engine::Color color;
  double until = 0;
  int64_t frame = -1;  // the frame of a line drawn for no time; -1 for one with a time to live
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
void DrawLine(engine::Vector3 from, engine::Vector3 to, engine::Color color,
              float seconds);              // 0 or less: this frame only
std::vector<DevelopmentLine> LiveLines();  // the lines whose time has not run out
void ClearLines();

}  // namespace GridDebug

// Draws the live development lines in the world, as thin bars over everything else, and each
// frame first has every unit whose `debug` is set draw its route (Unit::OnDrawGizmos). Made only
// by developer scenes; hidden, it draws nothing and asks no unit. It runs after the other
// components, so the route it shows is the one of this frame. Removing it clears the lines, so a
// grid's long-lived outline does not outlast its scene.
class DevelopmentLinesView : public engine::Component {
 public:
  static constexpr int executionOrder = 1000;

  bool showing = true;
  static constexpr float kMinimumPixels = 2.5f;  // no bar is drawn thinner on the screen
  float thickness = 0.3f;                        // world units
  int sortingOrder = 6000;                       // above a grid's labels (5000)

  void Update() override;
  void OnDestroy() override;
  int BarsShown() const { return shown_; }       // lines drawn this frame
  engine::SpriteRenderer* Bar(int index) const;  // the bar of line `index` this frame, or null

 private:
  std::vector<engine::Ref<engine::SpriteRenderer>> bars_;  // reused from frame to frame
  int shown_ = 0;
};
}  // namespace cafe
