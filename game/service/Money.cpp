/*
 * Carries one tip from table to score: SetAmount fixes the sum, picture and sound, and Collect
 * later credits that sum, shows it on an effect and removes the pickup. SetAmount has to run
 * before Collect, which reads the stored amount and sound name. The renderer is fetched in Awake
 * rather than Start because SetAmount skips the picture when it has none.
 */
#include "game/service/Money.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/TextLabel.h"
#include "game/audio/AudioManager.h"
#include "game/service/ScoreManager.h"
#include "game/presentation/LerpScale.h"
#include "game/service/Table.h"

namespace cafe {

void Money::Awake() {
  spriteRenderer = GetComponent<engine::SpriteRenderer>();
  lerpScale = GetComponent<LerpScale>();
}

void Money::Start() {
  audioManager = AudioManager::Instance;
}

void Money::SetAmount(int tip, int rating, Table* _table) {
  table = _table;
  amount = tip;
  engine::SpriteRef look;
  // The rating alone picks the tier, not the size of the tip. Tiers are tested from the top down,
  // and a rating equal to a threshold belongs to the higher one.
  if (rating >= kHighRating) {
    look = highTip;
    moneySFX = "Money High";
  } else if (rating >= kMediumRating) {
    look = medTip;
    moneySFX = "Money Med";
  } else {
    look = lowTip;
    moneySFX = "Money Low";
  }
  if (spriteRenderer) spriteRenderer->sprite = look;
}

void Money::SelectTable() {
  if (table) table->selected = true;
}

void Money::Collect() {
  // A pickup pays once: a second collection in the frame of the first would pay it twice.
  if (gameObject->IsPendingRemoval()) return;
  engine::World& world = *gameObject->world;
  const engine::Vector3 position = transform->Position();
  if (ScoreManager* score = ScoreManager::Instance.Get()) {
    score->AddToScore(amount, position);
  } else {
    // The pickup still disappears in this case, so the log line is the one trace of the lost sum.
    engine::Log::Write("Money: no score keeper in the scene; " + std::to_string(amount) + " not counted");
  }
  if (engine::GameObject* effect = engine::Instantiate(collectEffect, position)) {
    if (auto* label = effect->GetComponentInChildren<engine::TextLabel>(true)) {
      label->text = "$" + std::to_string(amount);
    }
    // The effect is an object of its own, so it outlasts the pickup and needs its own timed
    // removal.
    world.Destroy(effect, collectEffectDelay);
  }
  if (!audioManager) audioManager = AudioManager::Instance;  // collected before its first frame
  if (audioManager) audioManager->PlayRepeatingSound(moneySFX);
  world.Destroy(gameObject);
}

void Money::FeedbackAnim() {
  if (lerpScale) lerpScale->lerpState = LerpStateScale::GROW;
  if (audioManager) audioManager->PlaySound("ButtonClick");
}

}  // namespace cafe
