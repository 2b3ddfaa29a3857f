// Tints a sprite through a list of colours over the café day (the view out of the window goes
// from morning to evening): from the sprite's own colour to the first entry, then entry to entry,
// each segment lasting the day's opening time divided by the number of colours, and then holds
// the last. The day's length is the level manager's `timeOpen` on this component's first frame.
// An empty colour list is a scene mistake: one log line, and the sprite keeps its colour.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/Color.h"
#include "engine/render/SpriteRenderer.h"

namespace cafe {

class LevelManager;

class LerpColor : public engine::Component {
 public:
  // scene data
  std::vector<engine::Color> lerpColors;  // the colours to pass through, in order
  bool lerpByDay = false;                 // run through the list over the day

  // state
  engine::Color currentLerpColor;                      // the colour the current segment heads for
  float elapsedTime = 0;                               // fraction of the current segment done, 0-1
  engine::Ref<LevelManager> levelManager;              // the day's clock
  float timeOpen = 0;                                  // the day's length, seconds
  engine::Ref<engine::SpriteRenderer> spriteRenderer;  // the tinted sprite
  engine::Color startColor;                            // the colour the current segment starts from

  // lifecycle
  void Start() override;
  void Update() override;  // tints, then moves the segment on when `lerpByDay`

  // operations
  void LerpColorsOverTime(float lerpDuration);  // the whole list over `lerpDuration` seconds
};

}  // namespace cafe
