/*
 * Shows a path search at work on a board of cells: clicks change which cells can be walked, and a
 * walk request becomes a route that is both drawn and handed to the walker. The controller keeps
 * the path finder's nodes and the cell pictures in step, since Block changes the two together.
 * Awake makes the board, Start lays the wall and asks for the first walk, and Update handles
 * input. The build function must hand over the walker and the overlay before Start runs.
 */
#include "game/scenes/DevPathScene.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/render/Application.h"
#include "engine/render/Image.h"
#include "engine/render/Input.h"
#include "engine/render/Sprite.h"
#include "game/navigation/GridDebug.h"
#include "game/navigation/PathFinding.h"
#include "game/navigation/PointerWorldPosition.h"
#include "game/navigation/Unit.h"
#include "game/navigation/UnitController.h"
#include "game/scenes/SceneKit.h"

namespace cafe {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector3;

constexpr int kCells = 10;
constexpr float kCellSize = 10;
constexpr int kPixelsPerUnit = 4;

// Draw orders: cells under the route, the route under the walker, the help text on top.
constexpr int kCellOrder = 0;
constexpr int kRouteOrder = 10;
constexpr int kWalkerOrder = 20;
constexpr int kTextOrder = 30;

// A flat square picture with a darker rim, `units` world units wide.
engine::SpriteRef Square(const std::string& name, float units, Color fill, Color rim, int rimPixels) {
  auto sprite = std::make_shared<engine::Sprite>();
  sprite->name = name;
  // The side in pixels: a 10 unit cell at 4 pixels a unit gives a 40 x 40 image.
  const int side = static_cast<int>(units * kPixelsPerUnit);
  sprite->image = engine::Image(side, side);
  for (int y = 0; y < side; ++y) {
    for (int x = 0; x < side; ++x) {
      // With a side of 40 and a rim of 1, columns and rows 0 and 39 take the rim colour.
      const bool onRim = x < rimPixels || y < rimPixels || x >= side - rimPixels || y >= side - rimPixels;
      const Color c = onRim ? rim : fill;
      uint8_t* p = sprite->image.Pixel(x, y);
      p[0] = Color::Byte(c.r), p[1] = Color::Byte(c.g), p[2] = Color::Byte(c.b), p[3] = Color::Byte(c.a);
    }
  }
  // This must be the scale that sized the image, so that 40 pixels show as 10 units again and
  // neighbouring cells meet without gaps.
  sprite->pixelsPerUnit = kPixelsPerUnit;
  return sprite;
}

// A round dot `units` wide.
engine::SpriteRef Dot(const std::string& name, float units, Color colour) {
  auto sprite = std::make_shared<engine::Sprite>();
  sprite->name = name;
  // The fraction is cut off: a 2.4 unit dot comes to 19.2 and gets 19 pixels, so it shows about
  // 2.38 units wide.
  const int side = static_cast<int>(units * kPixelsPerUnit * 2);  // drawn finer, so the edge is smooth
  sprite->image = engine::Image(side, side);
  const float r = side / 2.f;
  for (int y = 0; y < side; ++y) {
    for (int x = 0; x < side; ++x) {
      // Measured from the pixel's middle, hence the half, to the middle of the image.
      const float d = std::hypot(x + 0.5f - r, y + 0.5f - r);
      // Full inside, then fading over the last pixel of the radius. With r = 9.5, a distance of 8
      // gives 1, 9 gives 0.5 and 10 gives 0.
      const float coverage = d < r - 1 ? 1.f : (d < r ? r - d : 0.f);
      uint8_t* p = sprite->image.Pixel(x, y);
      p[0] = Color::Byte(colour.r), p[1] = Color::Byte(colour.g), p[2] = Color::Byte(colour.b);
      // Coverage scales the alpha alone. The colour stays the same out to the corners, so the soft
      // edge does not darken.
      p[3] = Color::Byte(colour.a * coverage);
    }
  }
  sprite->pixelsPerUnit = kPixelsPerUnit * 2;
  return sprite;
}

Vector3 CellCentre(int x, int y) {
  return {(x + 0.5f) * kCellSize, (y + 0.5f) * kCellSize, 0};
}

// Runs the scene: owns the path finder, turns clicks into blocked cells and walks, draws routes;
// Tab shows and hides the walker's look points and turn boundaries.
class DevPathController : public engine::Component {
 public:
  void Awake() override {
    finder = std::make_unique<PathFinding>(kCells, kCells, kCellSize, Vector3{0, 0, -kCellSize / 2});
    // Each picture is made once and shared. A cell changes its look by pointing at the other
    // picture, not by repainting pixels.
    openCell = Square("dev/cell/open", kCellSize, Color::Hex(0xf3e6d0), Color::Hex(0xb89f84), 1);
    blockedCell = Square("dev/cell/blocked", kCellSize, Color::Hex(0x5b4636), Color::Hex(0x3d2e23), 1);
    routeDot = Dot("dev/route/dot", 0.9f, Color::Hex(0x2f8f83));
    routeStop = Dot("dev/route/stop", 2.4f, Color::Hex(0xe0604f));
    // x must stay the outer loop: Block finds a cell's renderer at x * 10 + y, so cell 5,2 has to
    // be entry 52.
    for (int x = 0; x < kCells; ++x) {
      for (int y = 0; y < kCells; ++y) {
        GameObject* cell = MakeSprite("Cell " + std::to_string(x) + "," + std::to_string(y), openCell,
                                      CellCentre(x, y), kCellOrder);
        cells.emplace_back(SpriteOf(*cell));
      }
    }
  }

  void Start() override {
    // A short wall and a first walk, so the scene shows a route before anyone clicks.
    for (int y = 2; y <= 7; ++y) Block(5, y);
    // Together with column 5, closed from row 2 to row 7, this makes a hook on the walker's side.
    // The first walk, from cell 0,1 to cell 9,8, has to go round the wall.
    Block(4, 7);
    WalkTo(CellCentre(9, 8));
  }

  void Update() override {
    if (engine::Input::GetKeyDown(engine::Key::ESCAPE)) engine::Application::Quit();
    if (engine::Input::GetKeyDown(engine::Key::TAB)) ToggleOverlay();
    if (engine::Input::GetMouseButtonDown(1)) {
      int x, y;
      finder->grid.GetXY(PointerWorldPosition::GetPointerWorldPosition(), x, y);
      Block(x, y);
    }
    if (engine::Input::GetMouseButtonDown(0)) WalkTo(PointerWorldPosition::GetPointerWorldPosition());
  }

  // The view's flag leads and the walker's debug flag copies it, so the two cannot drift apart. If
  // either object is gone, neither flag changes.
  void ToggleOverlay() {
    DevelopmentLinesView* view = overlay.Get();
    Unit* unit = walker.Get();
    if (!view || !unit) return;
    view->showing = !view->showing;
    unit->debug = view->showing;
  }

  void Block(int x, int y) {
    PathNode* node = finder->GetNode(x, y);
    if (!node) return;  // a click beside the grid
    // The search reads this mark the next time WalkTo runs. Blocking a cell does not redraw the
    // present route or ask for a new one, and nothing in this scene opens a cell again.
    node->isWalkable = false;
    // The node was found, so x and y lie on the board and the index is in range. The renderer is
    // still checked, as its object may be gone.
    if (engine::SpriteRenderer* renderer = cells[static_cast<size_t>(x) * kCells + y].Get()) {
      renderer->sprite = blockedCell;
    }
  }

  void WalkTo(Vector3 target) {
    Unit* unit = walker.Get();
    if (!unit) return;
    // The search starts from where the walker stands now, so a click during a walk gives a route
    // from that point and not from the last stop.
    const auto route = finder->FindPath(unit->transform->Position(), target);
    // Cleared before the result is looked at, so a failed search does not leave the old route on
    // screen as if it were the answer.
    ClearRoute();
    if (!route) {
      engine::Log::Write("Path not found!");
      return;
    }
    DrawRoute(*route);
    // The walker gets the same points that were just drawn.
    unit->MoveOverride(*route);
  }

  void ClearRoute() {
    for (const auto& mark : routeMarks) {
      if (GameObject* object = mark.Get()) gameObject->world->Destroy(object);
    }
    routeMarks.clear();
  }

  void DrawRoute(const std::vector<Vector3>& route) {
    auto mark = [&](Vector3 at, const engine::SpriteRef& sprite) {
      // The route's own z is dropped and the marks lie at z 0; the draw order puts them above the
      // cells.
      routeMarks.emplace_back(MakeSprite("Route mark", sprite, {at.x, at.y, 0}, kRouteOrder));
    };
    for (size_t i = 0; i + 1 < route.size(); ++i) {
      // Dots every 1.6 units along each leg.
      const Vector3 from = route[i], to = route[i + 1];
      // A leg of 10 units gives 6 steps, so its dots stand about 1.67 apart. A leg shorter than
      // 1.6 would give 0, and the minimum of 1 still puts a dot at its start.
      const int steps = std::max(1, static_cast<int>(Vector3::Distance(from, to) / 1.6f));
      // s stops short of steps, so a leg leaves out its own end point; the loop over the stops
      // below marks it.
      for (int s = 0; s < steps; ++s) mark(Vector3::Lerp(from, to, static_cast<float>(s) / steps), routeDot);
    }
    for (const Vector3& stop : route) mark(stop, routeDot);
    mark(route.back(), routeStop);
  }

  std::unique_ptr<PathFinding> finder;
  engine::Ref<Unit> walker;
  engine::Ref<DevelopmentLinesView> overlay;
  std::vector<engine::Ref<engine::SpriteRenderer>> cells;  // [x * 10 + y]
  std::vector<engine::Ref<GameObject>> routeMarks;
  engine::SpriteRef openCell, blockedCell, routeDot, routeStop;
};

}  // namespace

void BuildDevPathScene() {
  engine::World& world = engine::World::Current();
  engine::World::BuildScope scope(world);

  // The board's middle is 50,50. The camera at y 53 with a half height of 58 shows y -5 to 111,
  // which leaves room for the help text at 106 and the Tab hint at -2.6.
  MakeCamera({kCells * kCellSize / 2, kCells * kCellSize / 2 + 3}, 58, Color::Hex(0x2e2420));
  MakeLabel("Right click: block a cell    Left click: walk there",
            {kCells * kCellSize / 2, kCells * kCellSize + 6}, 4, Color::Hex(0xf3e6d0), kTextOrder);
  MakeLabel("Tab: look points and turn boundaries", {kCells * kCellSize / 2, -2.6f}, 2.4f,
            Color::Hex(0xb89f84), kTextOrder);

  auto* controller = world.CreateGameObject("Path scene")->AddComponent<DevPathController>();
  auto* factory = world.CreateGameObject("UnitController")->AddComponent<UnitController>();
  auto* overlay = world.CreateGameObject("Development lines")->AddComponent<DevelopmentLinesView>();
  // Starts hidden, so the first Tab turns the lines on.
  overlay->showing = false;
  controller->overlay = overlay;

  GameObject* waiter = MakeSprite("Waiter", "waiter/0/standard", {}, kWalkerOrder);
  waiter->transform.localScale = {0.6f, 0.6f, 1};
  // Created before the build scope closes, so its Awake has not run yet: the factory works
  // without it (it only makes an object), and the unit is placed before its first frame.
  Unit* unit = factory->CreateUnit(waiter)->GetComponent<Unit>();
  // The unit and the picture are both put at the middle of cell 0,1, which is 5,15, since the
  // sprite was made at the origin.
  unit->SetPosition(CellCentre(0, 1));
  unit->movementSpeed = 30;  // slower than the café's 50, to watch it turn
  waiter->transform.SetPosition(CellCentre(0, 1));
  // WalkTo returns at once while this is empty, so without it the opening walk would not happen.
  controller->walker = unit;
}

}  // namespace cafe
