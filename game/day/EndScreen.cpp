#include "game/day/EndScreen.h"

#include <algorithm>
#include <initializer_list>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/platform/StoredSettings.h"
#include "game/audio/AudioManager.h"
#include "game/day/DayStars.h"
#include "game/day/LevelManager.h"
#include "game/saves/Accessibility.h"
#include "game/saves/ReplayDay.h"
#include "game/saves/SaveSlot.h"
#include "game/saves/SceneManagement.h"
#include "game/saves/StoredValues.h"
#include "game/shop/ShopText.h"

namespace cafe {

namespace {

constexpr int kShopScene = 5;

// Sums of stored money and counters stay 32-bit: a hand-edited file near the limit saturates
// instead of wrapping round into a debt.
int32_t Sum(std::initializer_list<int64_t> terms) {
  int64_t sum = 0;
  for (int64_t t : terms) sum += t;
  return static_cast<int32_t>(
      std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

void SetText(const engine::Ref<engine::UiText>& label, const std::string& text) {
  if (engine::UiText* t = label.Get()) t->text = text;
}

std::string StarCount(int32_t stars) {
  return std::to_string(stars) + (stars == 1 ? " star" : " stars");
}

// What the day's stars mean beside the best this café's day had before it.
std::string BestLine(int32_t stars, int32_t keptBefore) {
  if (stars > keptBefore) return "A new best for this day!";
  if (keptBefore > 0) return "Best for this day: " + StarCount(keptBefore);
  return "Reach the goal for a star";
}

void SetPicture(const engine::Ref<engine::UiImage>& image, const std::vector<engine::SpriteRef>& pictures,
                int32_t which) {
  engine::UiImage* target = image.Get();
  if (!target || which < 0 || which >= static_cast<int32_t>(pictures.size())) return;
  target->sprite = pictures[static_cast<size_t>(which)];
}

}  // namespace

void EndScreen::Awake() {
  sceneManagement = SceneManagement::Instance;
  audioManager = AudioManager::Instance;
  const SaveSlot saved = SaveSlot::Current();
  slot = saved.Number();
  characterNum = saved.Character();
  currCafe = saved.Cafe();
  characterNum = Parity(characterNum);
}

void EndScreen::Start() {
  animator = GetComponent<engine::Animator>();
  const DayResult& day = LevelManager::dayResult;  // the café's day, handed over
  const int32_t goal = day.expenses;
  const int32_t earned = day.score;
  const int32_t profit = Sum({earned, -int64_t{goal}});
  total = Sum({earned, SaveSlot(slot).Savings(), -int64_t{goal}});
  // drawn before the verdict, so the same draw picks from whichever list applies
  index = engine::Random::Range(0, static_cast<int>(winPhrases.size()));

  wonDay_ = profit >= 0;
  replayDay = SaveSlot(slot).IsReplay();
  // The café's day just played, read before a won day moves the café on to its next one.
  const int32_t keptBefore = SaveSlot(slot).Stars(currCafe, DayOfCafe());
  stars = DayStars(earned, goal);
  if (replayDay) {
    Replayed();
  } else if (wonDay_) {
    Win();
  } else {
    Fail();
  }
  ShowVerdict();
  ShowStars(keptBefore);
  if (engine::Animator* a = animator.Get()) a->SetBool("WonDay", wonDay_);

  SetText(expensesText, ShopText::Money(goal));
  SetText(scoreText, ShopText::Money(earned));
  SetText(profitText, ShopText::Money(profit));
  if (day.tallied) {
    // every served customer also walked out, so the ones that left without paying are the rest
    const int32_t unserved = std::max(0, Sum({day.customersLeft, -int64_t{day.customersServed}}));
    SetText(customersText, std::to_string(day.customersServed) + " served  ·  " +
                               std::to_string(day.customersMad) + " angry  ·  " + std::to_string(unserved) +
                               " left unserved");
  }

  if (engine::Button* upgrade = upgradeButton.Get()) {
    upgrade->gameObject->SetActive(true);
    Bind(upgrade, &EndScreen::Upgrade);
  }
  if (engine::Button* again = playAgainButton.Get()) {
    again->gameObject->SetActive(wonDay_ || replayDay);
    Bind(again, &EndScreen::PlayAgain);
  }
  if (AudioManager* audio = audioManager.Get()) {
    audio->StopMusic("BackgroundMusic");
    audio->PlayMusic("MenuMusic");
  }
}

void EndScreen::Win() {
  SaveSlot saved(slot);
  saved.SetSavings(total);
  const int32_t day = saved.Day();
  const int32_t level = DayOfCafe();
  saved.SetDay(Sum({day, 1}));
  saved.SetLevel(currCafe, Sum({level, 1}));
  saved.SetSavings(total);
  bestStars = saved.KeepStars(currCafe, level, stars);
  // A booked day must survive the player quitting on this screen, not only the next scene change.
  SceneManagement::FlushSettings();

  SetText(totalText, ShopText::Money(total));
  SetActionButton("Next Day", &EndScreen::NextDay);
}

void EndScreen::Fail() {
  SetActionButton("Restart Day", &EndScreen::Restart);
}

void EndScreen::Replayed() {
  // The win this day plays again has booked its money and moved the café on already: a replay
  // keeps only a better best of the stars, flushed like a booked day, and is never retried.
  if (wonDay_) {
    bestStars = SaveSlot(slot).KeepStars(currCafe, DayOfCafe(), stars);
    SceneManagement::FlushSettings();
  }
  for (const engine::Ref<engine::UiText>& savings : {totalLabel, totalText}) {
    if (engine::UiText* t = savings.Get()) t->gameObject->SetActive(false);
  }
  if (engine::UiText* line = replayText.Get()) {
    line->text = kReplayLine;
    line->gameObject->SetActive(true);
  }
  SetActionButton("Next Day", &EndScreen::NextDay);
}

void EndScreen::ShowVerdict() {
  SetText(overText, (wonDay_ ? winPhrases : losePhrases)[static_cast<size_t>(index)]);
  SetPicture(endBackground, wonDay_ ? winBackgrounds : loseBackgrounds, characterNum);
}

int32_t EndScreen::DayOfCafe() const {
  return ReplayDay::Played(StoredLevel(SaveSlot(slot).Level(currCafe), "café difficulty level"), replayDay);
}

void EndScreen::ShowStars(int32_t keptBefore) {
  if (!wonDay_) bestStars = keptBefore;  // a lost day keeps nothing
  const std::string best = BestLine(stars, keptBefore);
  // The café's total, today's stars in it, is read out once they have lit.
  const std::string whole = best + "  ·  Café stars: " + std::to_string(SaveSlot(slot).StarsOfCafe(currCafe));
  if (Accessibility::ReducedMotion()) {
    SetText(starsText, whole);
    for (int i = 0; i < stars; ++i) LightStar(i);
    AudioManager* audio = audioManager.Get();
    if (stars > 0 && audio) audio->PlaySound("Star");  // one chime for them all
    return;
  }
  SetText(starsText, best);
  StartRoutine(LightStars(whole));
}

engine::Routine EndScreen::LightStars(std::string line) {
  for (int i = 0; i < stars; ++i) {
    co_await engine::WaitForSeconds{kStarSeconds};
    LightStar(i);
    if (AudioManager* audio = audioManager.Get()) audio->PlaySound("Star");
  }
  SetText(starsText, line);
}

void EndScreen::LightStar(int which) {
  engine::UiImage* star = starImages[static_cast<size_t>(which)].Get();
  if (!star) return;
  star->sprite = earnedStar;
  if (auto* pop = star->gameObject->GetComponent<engine::Animator>()) pop->SetTrigger("Earn");
}

void EndScreen::Restart() {
  LoadCafe(1, false);
}

void EndScreen::NextDay() {
  LoadCafe(0, false);
}

void EndScreen::PlayAgain() {
  LoadCafe(0, true);
}

void EndScreen::Upgrade() {
  SceneManagement* scenes = Leave();
  if (!scenes) return;
  ClearHandicapAfterWin();
  scenes->LoadLevel(kShopScene);
}

void EndScreen::ReturnToMainMenu() {
  SceneManagement* scenes = Leave();
  if (!scenes) return;
  ClearHandicapAfterWin();
  scenes->MainMenu();
}

void EndScreen::ClearHandicapAfterWin() {
  // After a won day every way on starts a fresh day: a retry's handicap must not follow the player
  // through the shop or the title screen into the next one, as "Next Day" makes sure on its way.
  SaveSlot saved(slot);
  if (wonDay_ && saved.RetryHandicap() != 0) saved.SetRetryHandicap(0);
}

void EndScreen::SetActionButton(const std::string& label, void (EndScreen::*action)()) {
  engine::Button* button = actionButton.Get();
  if (!button) return;
  if (auto* caption = button->gameObject->GetComponentInChildren<engine::UiText>(true)) caption->text = label;
  Bind(button, action);
}

void EndScreen::Bind(engine::Button* button, void (EndScreen::*action)()) {
  button->onClick.AddListener([self = engine::Ref<EndScreen>(this), action] {
    if (EndScreen* screen = self.Get()) (screen->*action)();
  });
}

void EndScreen::LoadCafe(int retryHandicap, bool replay) {
  if (!Leave()) return;
  SaveSlot saved(slot);
  saved.SetRetryHandicap(retryHandicap);
  saved.SetReplay(replay);
  if (SceneManagement* scenes = sceneManagement.Get()) StartRoutine(scenes->StartFadeToLoad(currCafe + 1));
}

SceneManagement* EndScreen::Leave() {
  SceneManagement* scenes = sceneManagement.Get();
  if (!scenes) {
    engine::Log::Write("EndScreen: scene management not found");
    return nullptr;
  }
  if (leaving_) return nullptr;  // one way out: a second tap starts no second load
  leaving_ = true;
  for (const engine::Ref<engine::Button>& b : {actionButton, upgradeButton, menuButton, playAgainButton}) {
    if (engine::Button* button = b.Get()) button->interactable = false;
  }
  return scenes;
}

}  // namespace cafe
