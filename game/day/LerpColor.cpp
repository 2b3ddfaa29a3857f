/*
 * Moves a sprite's colour along a list, one segment at a time. Start takes the sprite's colour as
 * the first segment's beginning and the list's front as its end; Update then paints the mix for
 * elapsedTime and, when lerpByDay is set, lets LerpColorsOverTime advance it. Without lerpByDay
 * elapsedTime stays 0, so the sprite keeps its starting colour.
 */
#include "game/day/LerpColor.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "game/day/LevelManager.h"

namespace cafe {
namespace {

engine::Color Mix(engine::Color from, engine::Color to, float t) {
  return {engine::Lerp(from.r, to.r, t), engine::Lerp(from.g, to.g, t), engine::Lerp(from.b, to.b, t),
          engine::Lerp(from.a, to.a, t)};
}

}  // namespace

void LerpColor::Start() {
  levelManager = LevelManager::Instance;
  // Copied once because the manager's own timeOpen counts down; segment lengths must come from the
  // full day.
  timeOpen = levelManager ? levelManager->timeOpen : 0;
  spriteRenderer = GetComponent<engine::SpriteRenderer>();
  startColor = spriteRenderer ? spriteRenderer->color : engine::Color::White();
  elapsedTime = 0;
  if (lerpColors.empty()) {
    engine::Log::Write("LerpColor on " + gameObject->name + " has no colours to pass through");
    return;
  }
  currentLerpColor = lerpColors.front();
}

void LerpColor::Update() {
  engine::SpriteRenderer* sprite = spriteRenderer.Get();
  // The empty check also keeps LerpColorsOverTime from dividing by a list size of zero.
  if (!sprite || lerpColors.empty()) return;
  sprite->color = Mix(startColor, currentLerpColor, elapsedTime);
  if (lerpByDay) LerpColorsOverTime(timeOpen);
}

void LerpColor::LerpColorsOverTime(float lerpDuration) {
  if (elapsedTime < 1) {
    // With 120 seconds and 4 colours a segment lasts 30 seconds, so a frame of 0.03 seconds adds
    // 0.001.
    const float segment = lerpDuration / static_cast<float>(lerpColors.size());
    // A day of no length passes every segment at once (and never divides by zero).
    elapsedTime = segment > 0 ? elapsedTime + engine::Time::deltaTime / segment : 1;
    return;
  }
  const auto current = std::find(lerpColors.begin(), lerpColors.end(), currentLerpColor);
  if (current == lerpColors.end() || current + 1 == lerpColors.end()) return;  // holds the last colour
  // The colour just reached becomes the new start, so the tint carries on without a jump when
  // elapsedTime returns to 0.
  startColor = currentLerpColor;
  currentLerpColor = *(current + 1);
  elapsedTime = 0;
}

}  // namespace cafe
