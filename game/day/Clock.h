// The fish clock of the café screen: a face with a hand and a fill that sweep once round over the
// opening hours the level manager counts down. In the last `closeTime` of the day the face turns
// to its closing look, pulses on its own scale tween and ticks ("Clock", a looping sound started
// once); when the time is up the ticking stops and the hand stands at a full turn. A day of no
// length shows the full turn at once.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiImage.h"

namespace cafe {

class LevelManager;
class LerpScale;

class Clock : public engine::Component {
 public:
  // the day
  engine::Ref<LevelManager> levelManager;  // taken on the first frame
  float totalTime = 0;                     // the opening time as it stood on the first frame
  float scale = 0;                         // degrees of the dial per second of the day
  float closeTime = 0.1f;                  // fraction of the day left when the closing look starts

  // scene data
  engine::SpriteRef closingSprite;            // the face's closing look
  engine::Ref<engine::UiImage> fishClock;     // the clock face
  engine::Ref<engine::GameObject> handPivot;  // turns the hand clockwise from straight up
  engine::Ref<engine::Slider> timerFill;      // the elapsed part of the day, 0-360

  // closing
  bool isTicking = false;          // the ticking has been started today
  engine::Ref<LerpScale> lerping;  // the clock's own scale tween, for the pulse

  // lifecycle
  void Start() override;
  void Update() override;

 private:
  void ShowClosingFace();  // the face's closing look
};

}  // namespace cafe
