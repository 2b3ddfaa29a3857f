#include "game/saves/SceneManagement.h"

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/platform/StoredSettings.h"
#include "game/audio/AudioManager.h"
#include "game/saves/Accessibility.h"
#include "game/saves/ScreenFade.h"
#include "game/saves/AnalyticsEvents.h"
#include "game/saves/KeptStars.h"
#include "game/saves/ReplayDay.h"

namespace cafe {
namespace {

bool IsPropertyNumber(int n) {
  return n >= 0 && n < SceneManagement::kPropertyCount;
}

void LogBadProperty(int n) {
  engine::Log::Write("SceneManagement: no property number " + std::to_string(n));
}

// "Cafe {0} Difficulty" with the placeholder replaced by the café's number.
std::string Format(std::string_view pattern, int value) {
  std::string text(pattern);
  const size_t at = text.find("{0}");
  if (at != std::string::npos) text.replace(at, 3, std::to_string(value));
  return text;
}

// The audio manager's two volumes are the slot-less "Music" and "SFX" properties.
int VolumeProperty(AudioManager::Volume which) {
  return which == AudioManager::Volume::MUSIC ? SceneManagement::MUSIC : SceneManagement::SFX;
}

std::optional<int> LoadVolume(AudioManager::Volume which) {
  const int property = VolumeProperty(which);
  if (!engine::Settings::Current().HasKey(SceneManagement::Key(std::nullopt, property))) return std::nullopt;
  return SceneManagement::LoadProperty(std::nullopt, property);
}

void SaveVolume(AudioManager::Volume which, int volume) {
  SceneManagement::SaveProperty(std::nullopt, VolumeProperty(which), volume);
}

}  // namespace

void SceneManagement::Awake() {
  // NOTE: a second one removes its object at the end of the frame; the rest of its Awake still
  // runs, as the scene's data expects, and it never gets a first frame.
  RegisterInstance();
  AudioManager::volumeStore = {&LoadVolume, &SaveVolume};
  Accessibility::Refresh();  // the stored settings' text size holds from the scene's first frame
  transitionTime = 1;
  engine::GameObject* canvasObject = engine::World::Current().Find("Canvas");
  canvas = canvasObject ? canvasObject->GetComponent<engine::UiCanvas>() : nullptr;
  for (int n = 0; n < kPropertyCount; ++n) properties[n] = std::string(kPropertyNames[n]);
}

// ---- keys and values ----

std::string SceneManagement::Key(std::optional<int> slot, int n) {
  if (!IsPropertyNumber(n)) return {};
  std::string key(kPropertyNames[n]);
  if (slot) key += std::to_string(*slot);
  return key;
}

int SceneManagement::LoadProperty(std::optional<int> slot, int n) {
  if (!IsPropertyNumber(n)) {
    LogBadProperty(n);
    return 0;
  }
  return engine::Settings::Current().GetInt(Key(slot, n), 0);
}

void SceneManagement::SaveProperty(std::optional<int> slot, int n, int property) {
  if (!IsPropertyNumber(n)) {
    LogBadProperty(n);
    return;
  }
  engine::Settings::Current().SetInt(Key(slot, n), property);
  CreateAndSavePropertyLists(slot);
}

void SceneManagement::CreateAndSavePropertyLists(std::optional<int> slot) {
  std::vector<std::string> names;
  std::vector<int> values;
  PropertyListHelper("Current Day", LoadProperty(slot, DAY_NUMBER), names, values);
  PropertyListHelper("Total Money", LoadProperty(slot, OVERALL_SCORE), names, values);
  PropertyListHelper("Current Cafe", LoadProperty(slot, CAFE), names, values);
  // NOTE: the upgrade figures are the equipped options (21-26), not the counts bought.
  for (int i = 1; i <= 3; ++i) {
    PropertyListHelper(Format("Cafe {0} Difficulty", i), LoadProperty(slot, i + 9), names, values);
    PropertyListHelper(Format("Cafe {0} Furniture Upgrades", i), LoadProperty(slot, i + 20), names, values);
    PropertyListHelper(Format("Cafe {0} Skate Upgrades", i), LoadProperty(slot, i + 23), names, values);
  }
  AnalyticsEvents::SaveAllPropertiesEvent(names, values);
}

void SceneManagement::PropertyListHelper(const std::string& eventName, int eventValue,
                                         std::vector<std::string>& propertyNames,
                                         std::vector<int>& propertyValues) {
  propertyNames.push_back(eventName);
  propertyValues.push_back(eventValue);
}

// ---- whole slots ----

void SceneManagement::SaveAllProperties(std::optional<int> slot, std::span<const int> props) {
  if (props.size() != static_cast<size_t>(kPropertyCount)) {
    engine::Log::Write("Incorrect number of properties");
    return;
  }
  for (int i = 0; i < kPropertyCount; ++i) SaveProperty(slot, i, props[static_cast<size_t>(i)]);
}

std::array<int, SceneManagement::kPropertyCount> SceneManagement::LoadAllProperties(std::optional<int> slot) {
  std::array<int, kPropertyCount> values{};
  for (int i = 0; i < kPropertyCount; ++i) values[static_cast<size_t>(i)] = LoadProperty(slot, i);
  return values;
}

// A failed flush has already logged its one line; the values stay in memory for the next flush,
// so a scene change or a purchase goes on.
bool SceneManagement::TakesTaps() {
  const SceneManagement* scene = Instance.Get();
  return !scene ||
         (!CoversTheScreen(scene->animationController.Get()) && !CoversTheScreen(scene->loadingScreenAnimator.Get()));
}

bool SceneManagement::FlushSettings() {
  return engine::Settings::Current().Flush();
}

void SceneManagement::ClearSlot(int slot) {
  for (int n = 0; n < kPropertyCount; ++n) engine::Settings::Current().DeleteKey(Key(slot, n));
  KeptStars::Clear(slot);  // the days' stars go with the slot's progress
  ReplayDay::Store(slot, false);
}

// ---- scene changes ----

void SceneManagement::MainMenu() {
  StartRoutine(DelayLoadLevel(0));
}

void SceneManagement::LoadLevel(int levelIndex) {
  StartRoutine(DelayLoadLevel(levelIndex));
}

void SceneManagement::LoadLevelAsync(int levelIndex) {
  StartRoutine(DelayLoadLevelAsync(levelIndex));
}

engine::Routine SceneManagement::DelayLoadLevel(int levelIndex) {
  if (engine::Animator* transition = animationController.Get()) transition->SetTrigger("Start");
  // With reduced motion the cover is dark at once, so the scene changes at once behind it rather
  // than after a second of a plain dark screen.
  if (!Accessibility::ReducedMotion()) co_await engine::WaitForSeconds{transitionTime};
  FlushSettings();
  engine::SceneManager::LoadScene(levelIndex);
}

engine::Routine SceneManagement::DelayLoadLevelAsync(int levelIndex) {
  co_await engine::WaitForSeconds{kAsyncStartDelay};
  std::shared_ptr<engine::AsyncOperation> load = engine::SceneManager::LoadSceneAsync(levelIndex);
  load->allowSceneActivation = false;
  // A load that another one beat (or one of an unknown scene) is dropped and never done: stop
  // watching it then, instead of waiting for ever.
  while (!load->isDone && !load->dropped) {
    if (load->progress >= kReadyProgress && !load->allowSceneActivation) {
      if (engine::Animator* transition = animationController.Get()) transition->SetTrigger("Start");
      co_await engine::WaitForSeconds{transitionTime};
      FlushSettings();
      load->allowSceneActivation = true;
    }
    co_await engine::NextFrame{};
  }
}

engine::Routine SceneManagement::StartFadeToLoad(int levelIndex) {
  // NOTE: this routine runs on the caller's component (the end screen, the main menu, the shop),
  // so this scene-management component is held by a Ref and looked up again after every wait.
  engine::Ref<SceneManagement> self(this);
  FlushSettings();
  // The scene is made at once; the loading screen comes in only when that takes longer than a
  // blink, so a quick load goes straight from the tap to the new scene.
  std::shared_ptr<engine::AsyncOperation> load = engine::SceneManager::LoadSceneAsync(levelIndex);
  const double asked = engine::Time::unscaledTime;
  bool shown = false;
  while (!load->isDone && !load->dropped) {
    if (!shown && engine::Time::unscaledTime - asked >= kLoadingScreenDelay) {
      shown = true;
      SceneManagement* me = self.Get();
      if (engine::Animator* loading = me ? me->loadingScreenAnimator.Get() : nullptr) {
        loading->SetTrigger("Start");
      } else {
        engine::Log::Write("SceneManager: loading screen not found");
      }
    }
    co_await engine::NextFrame{};
  }
}

// ---- pages ----

void SceneManagement::ActivateSingularChild(engine::GameObject* object, int n) {
  if (!object || object->transform.ChildCount() == 0) {
    engine::Log::Write("GameObejct has no children");
    return;
  }
  for (int i = 0; i < object->transform.ChildCount(); ++i) {
    object->transform.GetChild(i)->gameObject->SetActive(i == n);
  }
}

}  // namespace cafe
