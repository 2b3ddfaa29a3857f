#include "game/day/Clock.h"

#include "engine/core/Math.h"
#include "game/audio/AudioManager.h"
#include "game/day/LevelManager.h"
#include "game/presentation/LerpScale.h"

namespace cafe {

namespace {
constexpr float kFullTurn = 360;
constexpr const char* kTickingSound = "Clock";
}  // namespace

void Clock::Start() {
  levelManager = LevelManager::Instance;
  lerping = GetComponent<LerpScale>();
  if (LevelManager* manager = levelManager.Get()) totalTime = manager->timeOpen;
  // NOTE: a day of no length (or less) has no degrees per second; Update shows it as a full turn.
  scale = totalTime > 0 ? kFullTurn / totalTime : 0;
}

void Clock::Update() {
  LevelManager* manager = levelManager.Get();
  if (!manager) return;
  const float timeOpen = manager->timeOpen;

  // the hand and the fill: the degrees of the day gone by, 0 at opening and 360 at closing
  const float angle = totalTime > 0 ? scale * (totalTime - timeOpen) : kFullTurn;
  if (engine::GameObject* hand = handPivot.Get()) {
    hand->transform.localRotation = engine::Quaternion::AngleAxis(-angle, {0, 0, 1});  // clockwise
  }
  if (engine::Slider* fill = timerFill.Get()) fill->SetValue(angle);

  AudioManager* audio = AudioManager::Instance.Get();
  if (timeOpen <= 0) {
    if (audio) audio->StopSound(kTickingSound);
    if (totalTime <= 0) ShowClosingFace();  // a day of no length never passed the closing check
    return;
  }
  if (timeOpen <= closeTime * totalTime) {
    ShowClosingFace();
    if (LerpScale* pulse = lerping.Get(); pulse && pulse->GetLerpState() == LerpStateScale::NONE) {
      pulse->SetLerpState(LerpStateScale::GROW);  // one pulse after another until closing
    }
    if (!isTicking) {
      if (audio) audio->PlaySound(kTickingSound);
      isTicking = true;
    }
  }
}

void Clock::ShowClosingFace() {
  if (engine::UiImage* face = fishClock.Get()) face->sprite = closingSprite;
}

}  // namespace cafe
