/*
 * Builds a small board of counters and turns mouse clicks into changes or log lines. A click
 * travels from pointer to world point, to cell numbers, to a bounds check, and then to the cell's
 * value. The controller owns the grid and makes it in Awake, so Update can rely on it.
 */
#include "game/scenes/DevGridScene.h"

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/Application.h"
#include "engine/render/Input.h"
#include "game/navigation/Grid.h"
#include "game/navigation/GridDebug.h"
#include "game/navigation/PointerWorldPosition.h"
#include "game/scenes/SceneKit.h"

namespace cafe {
namespace {

constexpr int kWidth = 4;
constexpr int kHeight = 2;
constexpr float kCellSize = 25;

// Owns the grid and turns clicks into raised numbers and log lines.
class DevGridController : public engine::Component {
 public:
  void Awake() override {
    // The grid starts at the world's origin with 0 in each cell. At 25 units a cell, cell 3,1
    // covers x 75 to 100 and y 25 to 50.
    grid = std::make_unique<Grid<int>>(
        kWidth, kHeight, kCellSize, engine::Vector3{}, [](Grid<int>&, int32_t, int32_t) { return 0; },
        /*debug=*/true);
  }

  void Update() override {
    if (engine::Input::GetKeyDown(engine::Key::ESCAPE)) engine::Application::Quit();
    if (engine::Input::GetMouseButtonDown(0)) Raise(PointerWorldPosition::GetPointerWorldPosition());
    if (engine::Input::GetMouseButtonDown(1)) Report(PointerWorldPosition::GetPointerWorldPosition());
  }

  void Raise(engine::Vector3 at) {
    int32_t x, y;
    grid->GetXY(at, x, y);
    // GetXY fills x and y for a point beside the grid too, so the check must come before the cell
    // is read.
    if (!grid->Exists(x, y)) return;
    grid->SetValue(x, y, grid->GetGridObject(x, y) + 1);
  }

  void Report(engine::Vector3 at) {
    int32_t x, y;
    grid->GetXY(at, x, y);
    if (!grid->Exists(x, y)) return;
    engine::Log::Write("Grid cell " + std::to_string(x) + "," + std::to_string(y) + ": " +
                       std::to_string(grid->GetGridObject(x, y)));
  }

  std::unique_ptr<Grid<int>> grid;
};

}  // namespace

void BuildDevGridScene() {
  engine::World::BuildScope scope(engine::World::Current());
  // The grid's middle is 50,25. The camera sits 4 higher with a half height of 36, so the view
  // runs from y -7 to 65 and takes in the help text at 58.
  MakeCamera({kWidth * kCellSize / 2, kHeight * kCellSize / 2 + 4}, 36, engine::Color::Hex(0x2e2420));
  MakeLabel("Left click: raise a cell    Right click: log it",
            {kWidth * kCellSize / 2, kHeight * kCellSize + 8}, 4, engine::Color::Hex(0xf3e6d0), 10);
  engine::CreateGameObject("Grid scene")->AddComponent<DevGridController>();
  engine::CreateGameObject("Development lines")->AddComponent<DevelopmentLinesView>();
}

}  // namespace cafe
