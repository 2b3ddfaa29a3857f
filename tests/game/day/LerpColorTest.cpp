// The window's colour tween on real frames (1/60 s): it runs through its list over the opening
// time the level manager holds, loops back on a repeated colour, and stands still when off.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/FrameDriver.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"
#include "game/day/LerpColor.h"
#include "game/day/LevelManager.h"
#include "tests/game/saves/ProgressionFixture.h"

namespace cafe {
namespace {

// The colour tween over a day whose opening time the level manager holds.
struct LerpColorTest : testing::ProgressionFixture {
  engine::SpriteRenderer* sprite = nullptr;
  LerpColor* tint = nullptr;

  void MakeDay(float timeOpen) {
    engine::World::BuildScope scope(*world);
    auto* day = world->CreateGameObject("LevelManager")->AddComponent<LevelManager>();
    day->enabled = false;  // only its clock is read
    day->timeOpen = timeOpen;
  }
  void MakeWindow(std::vector<engine::Color> colors, bool byDay = true) {
    engine::GameObject* window = world->CreateGameObject("Outside");
    sprite = window->AddComponent<engine::SpriteRenderer>();
    sprite->color = engine::Color::Black();
    tint = window->AddComponent<LerpColor>();
    tint->lerpColors = std::move(colors);
    tint->lerpByDay = byDay;
    driver->Step();
  }
};

TEST_F(LerpColorTest, OneColourFadesInOverTheWholeDay) {
  MakeDay(2);
  MakeWindow({engine::Color::White()});
  driver->RunFor(1);
  EXPECT_NEAR(sprite->color.r, 0.5f, 0.02f);
  driver->RunFor(1.1);
  EXPECT_EQ(sprite->color, engine::Color::White());
  driver->RunFor(2);
  EXPECT_EQ(sprite->color, engine::Color::White());  // holds the last colour
}

TEST_F(LerpColorTest, SegmentsPassInOrderAndARepeatedColourLoopsBack) {
  const engine::Color red{1, 0, 0, 1}, green{0, 1, 0, 1}, blue{0, 0, 1, 1};
  MakeDay(3);
  MakeWindow({red, green, red, blue});
  // Each segment is 0.75 s; the repeated red sends the sequence back to green, never to blue.
  std::vector<engine::Color> heads{tint->currentLerpColor};
  for (int frame = 0; frame < 60 * 6; ++frame) {
    driver->Step();
    if (!(tint->currentLerpColor == heads.back())) heads.push_back(tint->currentLerpColor);
  }
  ASSERT_GE(heads.size(), 6u);
  heads.resize(6);
  EXPECT_EQ(heads, (std::vector<engine::Color>{red, green, red, green, red, green}));
}

TEST_F(LerpColorTest, OffByDayKeepsTheStartingColour) {
  MakeDay(2);
  MakeWindow({engine::Color::White()}, false);
  driver->RunFor(3);
  EXPECT_EQ(sprite->color, engine::Color::Black());
}

TEST_F(LerpColorTest, DayOfNoLengthTintsAtOnceAndEmptyListIsReported) {
  MakeDay(0);
  MakeWindow({engine::Color::White()});
  driver->Step(2);
  EXPECT_EQ(sprite->color, engine::Color::White());

  MakeWindow({});
  EXPECT_EQ(engine::Log::Count("LerpColor on Outside has no colours to pass through"), 1);
  driver->Step(3);
  EXPECT_EQ(sprite->color, engine::Color::Black());
}

}  // namespace
}  // namespace cafe
