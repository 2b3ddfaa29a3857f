#include "game/day/GameScreen.h"

#include "game/audio/AudioManager.h"

namespace cafe {

void GameScreen::Start() {
  audioManager = AudioManager::Instance;
  if (AudioManager* audio = audioManager.Get()) {
    audio->StopMusic("MenuMusic");
    audio->PlayMusic("BackgroundMusic");
  }
}

}  // namespace cafe
