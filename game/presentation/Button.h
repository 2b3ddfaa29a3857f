// The feel of every on-screen button: a click sound, an optional sparkle thrown where the finger
// is, and taps on the button image's transparent pixels passing through. Sits beside an
// engine::Button (engine/ui/Button.h) on the same object and listens to its clicks.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Template.h"

namespace cafe {

class AudioManager;

class Button : public engine::Component {
 public:
  // scene data
  float alphaThreshold = 0.1f;             // least opacity of the image that still takes a tap
  engine::Template sparkleTemplate;        // optional effect made at each click
  engine::Ref<AudioManager> audioManager;  // taken on the first frame

  // lifecycle
  void Start() override;  // threshold, audio manager, click listener

  // operations
  void ButtonFeedback();  // the click sound and the sparkle
};

}  // namespace cafe
