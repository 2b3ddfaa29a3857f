#include "game/progression/PauseBehavior.h"

#include "engine/core/Time.h"

namespace cafe {

// NOTE: a first version: pausing and the pages come with the pause menu itself.
void PauseBehavior::Awake() {
  if (!RegisterInstance()) return;
  sceneManagement = SceneManagement::Instance;
}

void PauseBehavior::PauseGame() {
  engine::Time::timeScale = 0;
  isPaused = true;
}

void PauseBehavior::UnpauseGame() {
  engine::Time::timeScale = resumeTimeScale;
  StartRoutine(DelayUnpauseGame());
}

void PauseBehavior::RestartGame() { UnpauseGame(); }

void PauseBehavior::ReturnToMainMenu() { UnpauseGame(); }

void PauseBehavior::OpenPageButton(int) {}

engine::Routine PauseBehavior::DelayUnpauseGame() {
  co_await engine::EndOfFrame{};
  isPaused = false;
}

}  // namespace cafe
