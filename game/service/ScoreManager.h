// The money of one café day: `score` earned so far against `expenses`, the day's goal. Money
// reaches the score only at the end of its flight: each collected pickup sends a glittering coin
// from the table to the money counter, and the amount is added when the coin arrives. The first
// time the score reaches the goal the counter changes its look, the goal sound plays and the
// goal alert shows. The level manager waits for coins still in flight before it ends the day.
#pragma once

#include <cstdint>

#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneSingleton.h"
#include "engine/core/Template.h"
#include "engine/render/Sprite.h"
#include "engine/ui/UiText.h"

namespace cafe {

class ScoreManager : public engine::SceneSingleton<ScoreManager> {
 public:
  static constexpr int executionOrder = -450;  // after the level manager has set the goal

  // the day's money
  int32_t score = 0;     // earned today
  int32_t expenses = 0;  // the goal, written by the level manager
  bool goalReached = false;

  // scene data
  engine::SpriteRef goalReachedBank;                 // the counter's look once the goal is reached
  engine::ClipRef goalSFX;                           // played once at the goal
  engine::Ref<engine::GameObject> goalReachedAlert;  // inactive until the goal is reached
  engine::Ref<engine::GameObject> goalReachedText;   // its anchored height is watched by the level manager
  engine::Ref<engine::UiText> scoreText;             // shows `score`
  engine::Ref<engine::UiText> expenseText;           // shows `expenses`
  engine::Ref<engine::GameObject> moneyUI;           // the money counter: an image and a scale tween
  engine::Template moneyGlitterObject;               // the flying coin

  // lifecycle
  void Awake() override;
  void Start() override;   // shows the goal
  void Update() override;  // shows the score

  // money
  void AddToScore(int32_t amount, engine::Vector3 position);  // starts one flight
  engine::Routine MoneyAnimation(int32_t amount, engine::Vector3 position);
  void AddToScoreHelper(int32_t amount);  // adds now
  void PlayGoalReached();
  int MoneyInFlight() const { return moneyInFlight_; }  // flights not yet credited

  // plain access
  void SetExpenses(int32_t amount) { expenses = amount; }
  int32_t GetExpenses() const { return expenses; }
  int32_t GetScore() const { return score; }

 private:
  int moneyInFlight_ = 0;
};

}  // namespace cafe
