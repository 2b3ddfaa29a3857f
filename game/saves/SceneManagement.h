// The save slots and the scene changes. All progress lives in the stored settings as 32-bit
// integers under 27 property names; the key of property n for slot s is the name followed by s in
// decimal ("DayNumber0"), and with no slot the name alone ("Music", "SFX"). Every write goes
// through SaveProperty, which also reports the slot's main figures as one analytics "Save" event.
// The same component changes scenes: a quick delayed load behind the transition animation, and a
// fade through the loading screen with a background load. The stored settings are flushed just
// before each scene replacement. Menus use ActivateSingularChild to show one page of a set.
//
// Scenes by build index: 0 main menu, 1-3 the cafés ("Cafe" + 1), 4 end of day, 5 café list and
// upgrade shop. Each scene has its own SceneManagement (a scene singleton: the others reach it
// through Instance; a second one removes its object, the rest of its Awake still running). The
// property operations are class-level too, so a caller that outlives the scene never writes
// through a component that has gone with its scene; the audio manager keeps its two volumes
// here through the store this component plugs into it when it wakes ("Music" and "SFX").
#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneSingleton.h"
#include "engine/ui/UiCanvas.h"

namespace cafe {

class SceneManagement : public engine::SceneSingleton<SceneManagement> {
 public:
  static constexpr int executionOrder = -900;  // registered before the scene's other components wake
  static constexpr int kPropertyCount = 27;
  // clang-format off
  static constexpr std::array<std::string_view, kPropertyCount> kPropertyNames = {
      "CurrentSlotNumber", "DayNumber", "DayScore", "OverallScore", "Music", "SFX",     //  0-5
      "Character", "Cafe", "Tables", "Chairs",                                         //  6-9
      "CafeOneDifficulty", "CafeTwoDifficulty", "CafeThreeDifficulty",                 // 10-12
      "RetryHandicap", "CafeUnlocks",                                                  // 13-14
      "Cafe1FurnitureCount", "Cafe2FurnitureCount", "Cafe3FurnitureCount",             // 15-17
      "Cafe1SkateCount", "Cafe2SkateCount", "Cafe3SkateCount",                         // 18-20
      "Cafe1Furniture", "Cafe2Furniture", "Cafe3Furniture",                            // 21-23
      "Cafe1Skates", "Cafe2Skates", "Cafe3Skates"};                                    // 24-26
  // clang-format on
  // property numbers the rest of the game names
  static constexpr int CURRENT_SLOT_NUMBER = 0, DAY_NUMBER = 1, OVERALL_SCORE = 3, MUSIC = 4, SFX = 5,
                       CHARACTER = 6, CAFE = 7, CAFE_ONE_DIFFICULTY = 10, RETRY_HANDICAP = 13,
                       CAFE_UNLOCKS = 14, CAFE1_FURNITURE_COUNT = 15, CAFE1_SKATE_COUNT = 18,
                       CAFE1_FURNITURE = 21, CAFE1_SKATES = 24;

  // scene data
  engine::Ref<engine::UiCanvas> canvas;                 // on the scene's object named "Canvas" (its pages)
  engine::Ref<engine::Animator> animationController;    // the transition; trigger "Start" plays it out
  engine::Ref<engine::Animator> loadingScreenAnimator;  // trigger "Start" brings the loading screen in
  float transitionTime = 1;                             // seconds; set to 1 on creation
  std::array<std::string, kPropertyCount> properties;   // the key names, by property number

  // lifecycle
  void Awake() override;  // registers as Instance; plugs the volume store into the audio manager

  // keys and values (slot absent: the name alone)
  static std::string Key(std::optional<int> slot, int n);   // "" for a property number out of range
  static int LoadProperty(std::optional<int> slot, int n);  // 0 when missing
  static void SaveProperty(std::optional<int> slot, int n, int property);  // then one "Save" event
  static void CreateAndSavePropertyLists(std::optional<int> slot);
  static void PropertyListHelper(const std::string& eventName, int eventValue,
                                 std::vector<std::string>& propertyNames, std::vector<int>& propertyValues);

  // whole slots
  static void SaveAllProperties(std::optional<int> slot, std::span<const int> props);
  static std::array<int, kPropertyCount> LoadAllProperties(std::optional<int> slot);
  // the 27 suffixed keys, the days' stars and the replay mark; "Music", "SFX" and the slot number stay
  static void ClearSlot(int slot);
  static bool FlushSettings();      // to storage now; false on a failure (logged), and play goes on
  static bool TakesTaps();          // no transition or loading screen covers the scene now

  // scene changes (started on this component; the last two are routines)
  void MainMenu();                      // quick delayed load of scene 0
  void LoadLevel(int levelIndex);       // starts DelayLoadLevel here
  void LoadLevelAsync(int levelIndex);  // starts DelayLoadLevelAsync here
  // The transition's cover, then the scene transitionTime later (at once with reduced motion).
  engine::Routine DelayLoadLevel(int levelIndex);
  engine::Routine DelayLoadLevelAsync(int levelIndex);
  // Loads at once, the loading screen brought in only after kLoadingScreenDelay; callers run it on
  // their own component.
  engine::Routine StartFadeToLoad(int levelIndex);

  // pages
  static void ActivateSingularChild(engine::GameObject* object, int n);

  static constexpr float kAsyncStartDelay = 2;   // seconds before the background load begins
  static constexpr float kReadyProgress = 0.9f;  // a background load that is ready and held back
  static constexpr double kLoadingScreenDelay = 0.15;  // seconds a load may take without the loading screen
};

}  // namespace cafe
