// A money pickup: what a customer leaves on its table when it has eaten. It shows one of three
// looks by how well the customer was served; when the waiter collects it, it disappears, a flying
// money effect carries its amount to the money counter (the score rises when it lands), a
// floating "$" amount shows where it lay and a money sound chosen by the same rating plays.
// Made by its table, which keeps it until it is collected.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Template.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

namespace cafe {

class AudioManager;
class LerpScale;
class Table;

class Money : public engine::Component {
 public:
  static constexpr int kHighRating = 7;    // this rating or more leaves the high tip look
  static constexpr int kMediumRating = 4;  // this rating or more leaves the medium look

  // found on the pickup
  engine::Ref<LerpScale> lerpScale;                    // the pickup's scale tween, for tap feedback
  engine::Ref<AudioManager> audioManager;              // taken on the first frame
  engine::Ref<engine::SpriteRenderer> spriteRenderer;  // the pickup's own sprite

  // set on the template
  engine::SpriteRef highTip;       // the look for a rating of 7 or more
  engine::SpriteRef medTip;        // for 4 to 6
  engine::SpriteRef lowTip;        // below 4
  float collectEffectDelay = 1;    // seconds the floating amount stays
  engine::Template collectEffect;  // the floating amount, with a text label

  // what it is worth
  int amount = 0;            // the money
  engine::Ref<Table> table;  // the table it lies on
  std::string moneySFX;      // "Money High", "Money Med" or "Money Low"

  // lifecycle
  void Awake() override;  // takes its sprite and scale tween
  void Start() override;  // takes the audio manager

  // operations
  void SetAmount(int tip, int rating, Table* _table);  // worth, look and sound
  void SelectTable();                                  // sends the waiter's service to its table
  void Collect();                                      // pays into the score and goes
  void FeedbackAnim();                                 // swells once and clicks
};

}  // namespace cafe
