// The flying coin on real frames: it rises from the money, curves over to the money counter
// (child 1 of child 1 of "Canvas"), speeds up, and removes itself and its mover on arrival; it
// stands still while paused; without a counter it only rises, and without a mover it goes at once.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/FrameDriver.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiImage.h"
#include "game/navigation/PathFinding.h"
#include "game/navigation/Unit.h"
#include "game/navigation/UnitController.h"
#include "game/presentation/MoneyGlitter.h"

namespace cafe {
namespace {

using engine::Vector3;

// Throws a coin into a fresh world and steps frames until the coin has removed itself. The fixture
// supplies the path grid and the unit controller, MakeCanvas adds a counter to fly to, and Throw
// makes the coin. Coin and mover are held by Ref, which turns false once its object is gone, so
// the loops can run until arrival. Their frame limits end a test whose coin never arrives.
class MoneyGlitterTest : public ::testing::Test {
 protected:
  static constexpr Vector3 kCounter{150, 95, 0};

  void SetUp() override {
    engine::Log::SetEcho(false);
    engine::Log::Clear();
    // Time is static and outlives a test, and the paused test changes its scale.
    engine::Time::Reset();
    world = std::make_unique<engine::World>();
    driver = std::make_unique<engine::FixedStepDriver>(*world);
    finder = std::make_unique<PathFinding>(20, 12, 10.f, Vector3{0, 0, -5});
    world->CreateGameObject("UnitController")->AddComponent<UnitController>();
  }
  void TearDown() override {
    finder.reset();
    // The driver was built on this world, so it must not step again after this.
    world.reset();
    engine::Log::SetEcho(true);
  }
  // The coin finds the counter by place and not by name: Clock and Label fill index 0, which makes
  // the panel and the counter child 1 of their parents.
  void MakeCanvas() {
    engine::GameObject* canvas = world->CreateGameObject("Canvas");
    world->CreateGameObject("Clock", &canvas->transform);
    engine::GameObject* panel = world->CreateGameObject("Money panel", &canvas->transform);
    world->CreateGameObject("Label", &panel->transform);
    world->CreateGameObject("Counter", &panel->transform)->transform.SetPosition(kCounter);
  }
  // The coin wakes when the scope closes on return, so its mover and any log line are already
  // there before the first frame; tests read both straight away.
  engine::GameObject* Throw(Vector3 from) {
    engine::World::BuildScope scope(*world);  // placed before it wakes, as a template copy is
    engine::GameObject* coin = world->CreateGameObject("Glitter");
    coin->transform.SetPosition(from);
    coin->AddComponent<MoneyGlitter>();
    return coin;
  }

  std::unique_ptr<engine::World> world;
  std::unique_ptr<engine::FixedStepDriver> driver;
  std::unique_ptr<PathFinding> finder;
};

TEST_F(MoneyGlitterTest, RisesThenFliesToTheCounterAndRemovesItselfAndItsMover) {
  MakeCanvas();
  engine::Ref<engine::GameObject> coin = Throw({50, 30, 0});
  engine::Ref<engine::GameObject> mover = coin->GetComponent<MoneyGlitter>()->unitObject;
  ASSERT_TRUE(mover);
  EXPECT_TRUE(mover->GetComponent<Unit>()->followingPath);
  EXPECT_EQ(mover->GetComponent<Unit>()->turnDst, MoneyGlitter::kTurn);

  Vector3 last = coin->transform.Position();
  float highest = last.y;
  int frames = 0;
  while (coin && frames < 600) {
    // Noted before each step, because the step that ends the flight leaves no coin to ask. The
    // last place is therefore close to the counter and not exactly on it.
    last = coin->transform.Position();
    highest = std::max(highest, last.y);
    driver->Step();
    ++frames;
  }
  EXPECT_FALSE(coin);
  EXPECT_FALSE(mover);
  EXPECT_GT(highest, 44);                            // went up first
  EXPECT_LT(Vector3::Distance(last, kCounter), 15);  // and ended at the counter
  EXPECT_LT(frames, 120);                            // speeding up, well within two seconds
}

TEST_F(MoneyGlitterTest, FliesToWhereTheOnScreenCounterIsDrawn) {
  engine::Camera::SetScreenSize(1280, 720);
  engine::GameObject* camera = world->CreateGameObject("Main Camera");
  camera->transform.SetPosition({90, 50, -10});
  auto* view = camera->AddComponent<engine::Camera>();
  engine::GameObject* canvas = world->CreateGameObject("Canvas");
  canvas->AddComponent<engine::UiCanvas>();
  world->CreateGameObject("Clock", &canvas->transform);
  engine::GameObject* panel = world->CreateGameObject("Money panel", &canvas->transform);
  world->CreateGameObject("Label", &panel->transform);
  auto* counter = world->CreateGameObject("Counter", &panel->transform)->AddComponent<engine::UiImage>();
  counter->SetAnchors({1, 1});  // the top right corner of the screen
  counter->position = {-100, -60};
  // This counter is placed by anchor and pixels, so its place in the world has to be worked out
  // through the camera.
  const Vector3 drawn = counter->WorldPosition(*view);
  // The target must lie far from the start at (50, 30); otherwise a coin that only rises, to about
  // (50, 45), could pass the distance check below.
  ASSERT_GT(drawn.x, 120);
  ASSERT_GT(drawn.y, 70);

  engine::Ref<engine::GameObject> coin = Throw({50, 30, 0});
  Vector3 last;
  for (int frame = 0; coin && frame < 600; ++frame) {
    last = coin->transform.Position();
    driver->Step();
  }
  EXPECT_FALSE(coin);
  EXPECT_LT(Vector3::Distance(last, drawn), 15);
}

TEST_F(MoneyGlitterTest, PausedCoinStaysWhereItIs) {
  MakeCanvas();
  engine::Ref<engine::GameObject> coin = Throw({50, 30, 0});
  driver->Step();
  engine::Time::timeScale = 0;
  driver->Step();  // the coin is drawn where its mover stood at the end of the last frame
  const Vector3 at = coin->transform.Position();
  // 120 frames are longer than the whole flight in the first test, so a coin that ignored the
  // pause would be gone by now.
  driver->Step(120);
  ASSERT_TRUE(coin);
  EXPECT_EQ(coin->transform.Position(), at);
  engine::Time::timeScale = 1;
  driver->Step(240);
  EXPECT_FALSE(coin);
}

TEST_F(MoneyGlitterTest, WithoutACounterTheCoinOnlyRises) {
  // MakeCanvas is not called, so there is no "Canvas" to look up.
  engine::Ref<engine::GameObject> coin = Throw({50, 30, 0});
  EXPECT_EQ(engine::Log::Count(
                "Money glitter: no money counter (child 1 of child 1 of \"Canvas\"); the coin only rises"),
            1);
  Vector3 last;
  for (int frame = 0; coin && frame < 300; ++frame) {
    last = coin->transform.Position();
    driver->Step();
  }
  EXPECT_FALSE(coin);
  EXPECT_NEAR(last.x, 50, 2);
  // Without a target the coin climbs about 15 units, from y 30 to 45, and x stays near 50.
  EXPECT_NEAR(last.y, 45, 3);
}

TEST_F(MoneyGlitterTest, WithoutAMoverTheCoinGoesAtOnce) {
  // The world from SetUp already has a unit controller, so an empty one takes its place. The
  // driver is made anew too, since the old one belongs to the world just destroyed.
  world.reset();
  world = std::make_unique<engine::World>();
  driver = std::make_unique<engine::FixedStepDriver>(*world);
  engine::Ref<engine::GameObject> coin = Throw({50, 30, 0});
  driver->Step();
  EXPECT_FALSE(coin);
  EXPECT_EQ(engine::Log::Count("Money glitter: the scene has no unit controller; the coin does not fly"), 1);
}

}  // namespace
}  // namespace cafe
