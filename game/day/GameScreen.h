// Placed in each café scene: on its first frame it swaps the title tune ("MenuMusic") for the
// café's own ("BackgroundMusic"). Depends on the audio manager.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace cafe {

class AudioManager;

class GameScreen : public engine::Component {
 public:
  engine::Ref<AudioManager> audioManager;  // taken on the first frame

  void Start() override;
};

}  // namespace cafe
