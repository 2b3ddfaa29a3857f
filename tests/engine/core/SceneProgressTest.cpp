// A background load that is ready and held back reports a progress of at least 0.9, the figure
// callers wait for before they let the scene in.
#include <gtest/gtest.h>

#include "engine/core/FrameDriver.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"

namespace engine {
namespace {

TEST(SceneProgress, AHeldBackReadyLoadReachesTheReadyFigure) {
  World world;
  FixedStepDriver driver{world};
  SceneManager::ClearRegistry();
  SceneManager::Attach(world);
  SceneManager::Register(0, "first", [] { CreateGameObject("first"); });
  SceneManager::Register(1, "second", [] { CreateGameObject("second"); });
  SceneManager::LoadNow(0);
  auto load = SceneManager::LoadSceneAsync(1);
  load->allowSceneActivation = false;
  driver.Step(SceneManager::kBackgroundLoadFrames + 2);
  EXPECT_GE(load->progress, 0.9f);
  EXPECT_FALSE(load->isDone);
  SceneManager::ClearRegistry();
}

}  // namespace
}  // namespace engine
