// The developer scenes, loaded by name and played with the mouse and keys: the grid's clicks
// raise and log cells, the path scene blocks, walks and shows its route overlay on Tab, the
// sprites scene swaps its picture on its timer, and every listed scene loads and runs clean.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/render/Input.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextLabel.h"
#include "game/navigation/GridDebug.h"
#include "game/navigation/Unit.h"
#include "game/scenes/DevSpritesScene.h"
#include "game/scenes/SceneKit.h"
#include "game/scenes/Scenes.h"
#include "tests/game/saves/ProgressionFixture.h"

namespace cafe {
namespace {

using engine::Vector3;

class DevScenesTest : public testing::ProgressionFixture {
 protected:
  void SetUp() override {
    ProgressionFixture::SetUp();
    engine::Camera::SetScreenSize(1280, 720);
    engine::Input::Reset();
    world->inputPhase = [this] {
      engine::Input::BeginFrame();
      if (engine::Input::GetKey(engine::Key::TAB)) engine::Input::ReleaseKey(engine::Key::TAB);
      if (pressTab) engine::Input::PressKey(engine::Key::TAB);
      pressTab = false;
    };
  }
  void TearDown() override {
    engine::Input::Reset();
    GridDebug::ClearLines();
    ProgressionFixture::TearDown();
  }
  void Load(const std::string& name) {
    ASSERT_TRUE(RegisterDevScene(name));
    engine::SceneManager::LoadNow(0);
    driver->Step();
  }
  // A click (down, then up a frame later) at a world point.
  void Click(Vector3 at, int button = 0) {
    const Vector3 screen = engine::Camera::Main()->WorldToScreenPoint(at);
    engine::Input::InjectTap({screen.x, screen.y}, button);
    driver->Step(2);
  }
  // Tab pressed in one frame and let go in the next.
  void Tab() {
    pressTab = true;
    driver->Step(2);
  }
  // The grid's cell labels, in the grid's fill order (column by column).
  std::vector<std::string> CellTexts() const {
    std::vector<std::string> texts;
    for (const auto& object : world->Objects()) {
      if (object->name == "World_Text") texts.push_back(object->GetComponent<engine::TextLabel>()->text);
    }
    return texts;
  }
  bool pressTab = false;
};

TEST_F(DevScenesTest, EveryListedSceneLoadsAndRunsClean) {
  EXPECT_EQ(DevSceneNames(), (std::vector<std::string>{"demo", "grid", "path", "sprites"}));
  for (const std::string& name : DevSceneNames()) {
    engine::Log::Clear();
    Load(name);
    driver->RunFor(1);
    EXPECT_TRUE(engine::Camera::Main()) << name;
    for (const std::string& line : engine::Log::Lines()) {
      EXPECT_EQ(line.find("not found"), std::string::npos) << name << ": " << line;
    }
  }
  EXPECT_FALSE(RegisterDevScene("nowhere"));
  EXPECT_FALSE(RegisterDevScene(""));
}

TEST_F(DevScenesTest, GridClicksRaiseACellAndRightClicksLogIt) {
  Load("grid");
  ASSERT_EQ(CellTexts(), std::vector<std::string>(8, "0"));
  Click({37.5f, 12.5f});  // cell (1, 0)
  Click({99, 49});        // cell (3, 1), the far corner
  Click({99, 49});
  EXPECT_EQ(CellTexts(), (std::vector<std::string>{"0", "0", "1", "0", "0", "0", "0", "2"}));

  Click({30, 5}, 1);
  Click({80, 30}, 1);
  EXPECT_TRUE(engine::Log::Contains("Grid cell 1,0: 1"));
  EXPECT_TRUE(engine::Log::Contains("Grid cell 3,1: 2"));
  EXPECT_EQ(CellTexts()[2], "1") << "a right click changes nothing";

  const size_t lines = engine::Log::Lines().size();
  Click({-5, 10});      // beside the grid
  Click({105, 10}, 1);  // beside it on the other side
  EXPECT_EQ(CellTexts(), (std::vector<std::string>{"0", "0", "1", "0", "0", "0", "0", "2"}));
  EXPECT_EQ(engine::Log::Lines().size(), lines);
}

TEST_F(DevScenesTest, GridShowsItsCellEdges) {
  Load("grid");
  engine::GameObject* view = world->Find("Development lines");
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->GetComponent<DevelopmentLinesView>()->BarsShown(), 2 * 8 + 2);
}

TEST_F(DevScenesTest, PathSceneBlocksWalksAndShowsItsRouteOnTab) {
  Load("path");
  Unit* unit = world->FindObjectOfType<Unit>();
  ASSERT_NE(unit, nullptr);
  auto* overlay = world->Find("Development lines")->GetComponent<DevelopmentLinesView>();
  EXPECT_TRUE(unit->followingPath) << "the opening walk is under way";
  EXPECT_EQ(overlay->BarsShown(), 0) << "the overlay starts hidden";

  Tab();
  EXPECT_TRUE(unit->debug);
  const int points = static_cast<int>(unit->path.lookPoints.size());
  ASSERT_GT(points, 1);
  EXPECT_EQ(overlay->BarsShown(), 3 * points) << "a cross and a turn boundary for each look point";
  Tab();
  EXPECT_FALSE(unit->debug);
  EXPECT_EQ(overlay->BarsShown(), 0);

  // Right clicks block the three cells round the top left corner, so no route reaches it.
  for (const Vector3 cell : {Vector3{15, 95}, Vector3{15, 85}, Vector3{5, 85}}) Click(cell, 1);
  EXPECT_EQ(SpriteOf(*world->Find("Cell 1,9"))->sprite->name, "dev/cell/blocked");
  EXPECT_EQ(SpriteOf(*world->Find("Cell 0,9"))->sprite->name, "dev/cell/open");
  driver->RunFor(6);  // the opening walk ends
  const Vector3 stood = unit->transform->Position();
  Click({5, 95});
  EXPECT_TRUE(engine::Log::Contains("Path not found!"));
  EXPECT_FALSE(unit->followingPath);
  EXPECT_EQ(unit->transform->Position(), stood);

  Click({25, 95});  // beside the blocked cells: walked to
  driver->RunFor(6);
  EXPECT_FALSE(unit->followingPath);
  EXPECT_LT(Vector3::Distance(unit->transform->Position(), {25, 95, 0}), 1.5f);
}

TEST_F(DevScenesTest, SpritesSceneSwapsThePictureOnItsTimer) {
  Load("sprites");
  engine::GameObject* cat = world->Find("Cat");
  ASSERT_NE(cat, nullptr);
  engine::TextLabel* name = world->FindObjectOfType<engine::TextLabel>();
  ASSERT_NE(name, nullptr);
  const int half = static_cast<int>(kSpriteSwapSeconds * 60 / 2);  // frames to the middle of a look
  const char* looks[] = {"cat/0/standard", "cat/0/eating", "cat/0/standard", "cat/0/eating"};
  driver->Step(half);
  for (const char* look : looks) {
    EXPECT_EQ(SpriteOf(*cat)->sprite->name, look);
    EXPECT_EQ(name->text, look);
    driver->Step(2 * half);
  }
}

}  // namespace
}  // namespace cafe
