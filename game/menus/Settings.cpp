/*
 * A slider change takes two paths: straight to the audio manager while the drag goes on, and to
 * storage later through the unsaved_ flag. Each change sets the flag, Update flushes once the
 * pointer is up, and OnDestroy flushes if the page goes away first.
 */
#include "game/menus/Settings.h"

#include <string>

#include "engine/render/Input.h"
#include "game/saves/SceneManagement.h"

namespace cafe {

void Settings::Start() {
  audioManager = AudioManager::Instance;
  if (engine::Slider* music = musicSlider.Get()) {
    music->SetValueWithoutNotify(static_cast<float>(AudioManager::musicVolume));
  }
  if (engine::Slider* sfx = sfxSlider.Get())
    sfx->SetValueWithoutNotify(static_cast<float>(AudioManager::sfxVolume));
  ShowValues();
  engine::Ref<Settings> self(this);
  if (engine::Slider* music = musicSlider.Get()) {
    // The passed value is ignored because ChangeMusicVolume reads the slider itself.
    music->onValueChanged.AddListener([self](float) {
      if (Settings* settings = self.Get()) settings->ChangeMusicVolume();
    });
  }
  if (engine::Slider* sfx = sfxSlider.Get()) {
    sfx->onValueChanged.AddListener([self](float) {
      if (Settings* settings = self.Get()) settings->ChangeSFXVolume();
    });
  }
}

void Settings::ChangeMusicVolume() {
  engine::Slider* music = musicSlider.Get();
  AudioManager* audio = audioManager.Get();
  // The cast drops any fraction, so 41.9 is passed on as 41; ShowValues cuts the same way, which
  // keeps the label equal to the volume.
  if (music && audio) audio->SetMusicVolume(static_cast<int>(music->Value()));
  unsaved_ = true;
  ShowValues();
}

void Settings::ChangeSFXVolume() {
  engine::Slider* sfx = sfxSlider.Get();
  AudioManager* audio = audioManager.Get();
  if (sfx && audio) audio->SetSFXVolume(static_cast<int>(sfx->Value()));
  unsaved_ = true;
  ShowValues();
}

void Settings::Update() {
  // A change made with the button already up is flushed on the next Update.
  if (unsaved_ && !engine::Input::GetMouseButton(0)) SaveChange();
}

void Settings::OnDestroy() {
  if (unsaved_) SaveChange();
}

void Settings::SaveChange() {
  unsaved_ = false;
  SceneManagement::FlushSettings();
}

void Settings::ShowValues() {
  auto show = [](const engine::Ref<engine::Slider>& slider, const engine::Ref<engine::UiText>& label) {
    if (slider && label) label->text = std::to_string(static_cast<int>(slider->Value()));
  };
  show(musicSlider, musicValueText);
  show(sfxSlider, sfxValueText);
}

}  // namespace cafe
