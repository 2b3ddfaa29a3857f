/*
 * Adds collected money to the day's score once its coin is gone. AddToScore starts a
 * MoneyAnimation for the payment, which waits for the coin and then calls AddToScoreHelper, where
 * the goal is tested and goalReached keeps the celebration from repeating. Update rewrites the
 * score label each frame, so code that changes score need not refresh it.
 */
#include "game/service/ScoreManager.h"

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/render/Camera.h"
#include "engine/ui/UiImage.h"
#include "game/audio/AudioManager.h"
#include "game/trace/GameTrace.h"
#include "game/presentation/LerpScale.h"

namespace cafe {

void ScoreManager::Awake() {
  if (!RegisterInstance()) return;
}

void ScoreManager::Start() {
  if (engine::UiText* label = expenseText.Get()) label->text = std::to_string(expenses);
}

void ScoreManager::Update() {
  if (engine::UiText* label = scoreText.Get()) label->text = std::to_string(score);
}

void ScoreManager::AddToScore(int32_t amount, engine::Vector3 position) {
  StartRoutine(MoneyAnimation(amount, position));
}

engine::Routine ScoreManager::MoneyAnimation(int32_t amount, engine::Vector3 position) {
  ++moneyInFlight_;
  // The coin removes itself when it reaches the counter; the money counts from then on.
  const engine::Ref<engine::GameObject> coin = engine::Instantiate(moneyGlitterObject, position);
  while (coin) co_await engine::NextFrame{};
  // No wait lies between these two steps, so no frame finds the money neither in flight nor
  // scored. If no coin could be made, the wait ends at once and the money still counts.
  --moneyInFlight_;
  AddToScoreHelper(amount);
}

void ScoreManager::AddToScoreHelper(int32_t amount) {
  score += amount;
  GameTrace::Emit("score", {{"value", score}, {"amount", amount}});
  if (engine::GameObject* counter = moneyUI.Get()) {
    if (auto* lerp = counter->GetComponent<LerpScale>()) lerp->lerpState = LerpStateScale::GROW;
  }
  // With a goal of 100, a score of 90 plus 15 passes it at 105.
  if (score >= expenses && !goalReached) PlayGoalReached();
}

void ScoreManager::PlayGoalReached() {
  engine::GameObject* counter = moneyUI.Get();
  if (auto* image = counter ? counter->GetComponent<engine::UiImage>() : nullptr)
    image->sprite = goalReachedBank;
  if (goalSFX) {
    const engine::Camera* camera = engine::Camera::Main();
    const engine::Vector3 where = camera ? camera->transform->Position() : engine::Vector3::Zero();
    engine::AudioSource::PlayClipAtPoint(goalSFX, where, static_cast<float>(AudioManager::sfxVolume) / 100);
  }
  if (engine::GameObject* alert = goalReachedAlert.Get()) alert->SetActive(true);
  // Set even when the image, sound or alert is missing, so later payments do not try again.
  goalReached = true;
}

}  // namespace cafe
