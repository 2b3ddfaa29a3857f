#include "game/day/GameScreen.h"

#include "game/audio/AudioManager.h"
#include "game/day/LevelManager.h"

namespace cafe {

void GameScreen::Start() {
  audioManager = AudioManager::Instance;
  if (AudioManager* audio = audioManager.Get()) {
    audio->StopMusic("MenuMusic");
    audio->PlayMusic("BackgroundMusic");
  }
}

void GameScreen::Update() {
  // NOTE: copied every frame, not once at closing: customers seated before closing are still
  // served, and angered, until the room is empty.
  if (const LevelManager* manager = LevelManager::Instance.Get()) {
    DayResult& result = LevelManager::dayResult;
    result.customersServed = manager->customersServed;
    result.customersMad = manager->customersMad;
    result.customersLeft = manager->customersLeft;
    result.tallied = true;
  }
}

}  // namespace cafe
