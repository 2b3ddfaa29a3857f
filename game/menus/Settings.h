// The volume settings page: binds the music and sound-effect sliders (whole numbers 0-100) to the
// audio manager, which applies each value and stores it as "Music" or "SFX". The sliders are set
// to the current volumes before their listeners are attached, so opening the page stores
// nothing. Each slider may have a label beside it that shows its number. A change is written to
// storage once the pointer lets go (once per drag, not on every step of it). (cafe::Settings, beside
// engine::Settings, the stored-settings store.)
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiText.h"
#include "game/audio/AudioManager.h"

namespace cafe {

class Settings : public engine::Component {
 public:
  // scene data
  engine::Ref<AudioManager> audioManager;  // taken on the first frame
  engine::Ref<engine::Slider> musicSlider;
  engine::Ref<engine::Slider> sfxSlider;
  engine::Ref<engine::UiText> musicValueText;  // optional: shows the music volume's number
  engine::Ref<engine::UiText> sfxValueText;    // optional: shows the effects volume's number

  // lifecycle
  void Start() override;      // places the sliders at the current volumes, then listens to them
  void Update() override;     // a change made, and the pointer let go: written to storage
  void OnDestroy() override;  // a change still unwritten is written

  // the sliders' value-changed listeners
  void ChangeMusicVolume();
  void ChangeSFXVolume();

 private:
  void ShowValues();
  void SaveChange();
  bool unsaved_ = false;
};

}  // namespace cafe
