// The waiter the player steers: it walks where a tap sends it, on a mover of its own, carries up
// to two dishes on its two hold points and wears the skates equipped for the café, which set its
// walking speed. It is a passive carrier: dishes put themselves into its hands, customers take
// them out and the bin throws one away; the waiter keeps the count and its animation in step.
// One per café scene (`Instance`).
#pragma once

#include <vector>

#include "engine/core/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/SceneSingleton.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/Sprite.h"
#include "game/navigation/Unit.h"
#include "game/presentation/Carrier.h"

namespace cafe {

class Player : public engine::SceneSingleton<Player>, public Carrier {
 public:
  static constexpr int executionOrder = -450;  // after the level manager has put the skates on
  static constexpr engine::Vector3 kStartPosition{96, 34, 0};  // where every day begins

  // hands
  engine::Ref<engine::GameObject> HoldDefault;  // the first hold point; a carried dish is its child
  engine::Ref<engine::GameObject> HoldAlt;      // the second, used while the first holds a dish
  engine::Ref<engine::ParticleEmitter> dust;    // kicked up while walking
  int maxHold = 2;                              // most dishes carried at once
  int currentHold = 0;                          // dishes carried now

  // skates
  std::vector<engine::SpriteRef> Right_Skates;  // right skate sprite of skate number n at n - 1
  std::vector<engine::SpriteRef> Left_Skates;   // left skate sprite, indexed the same way
  engine::Ref<engine::GameObject> Skate_R;      // the right skate's sprite object
  engine::Ref<engine::GameObject> Skate_L;      // the left skate's sprite object
  int skate = 0;                                // skate number 0-8; 0 is no skates
  std::vector<float> playerSpeeds{40, 45, 52, 44, 50, 57, 48, 53, 62};  // walking speed by skate

  // animation and walking
  engine::Ref<engine::Animator> animator;  // on the waiter object's child 2
  engine::Ref<Unit> unit;                  // the mover, made on the first frame

  // lifecycle
  void Awake() override;      // registers, and answers the "DecreaseHolding" message
  void Start() override;      // makes the mover at the start position, at the skates' speed
  void Update() override;     // animation parameters and dust; the trace's "waiter" moves
  void OnDestroy() override;  // the mover goes with the waiter

  // walking (ignored while paused)
  void Move();                                  // to the pointer
  void Move(engine::Vector3 point);             // the floor's route, then to the point itself
  void SetSkate(int playerSkate);               // put on a skate number (none if out of the table)

  // carrying
  bool IncreaseHolding();                                   // one more dish, unless the hands are full
  void DecreaseHolding();                                   // one dish less
  std::vector<engine::GameObject*> ReturnItem() const;      // the carried dishes, first hand first
  engine::GameObject* ReturnItem(bool firstChecked) const;  // one carried dish, else the waiter
  int GetHoldingOrderID(int hand) const;                    // the dish id in hand 0 or 1, else -1
  // The dish a hold point carries: its first child that is not on its way out (a dish the bin
  // has just thrown away no longer counts), or none.
  static engine::GameObject* DishAt(const engine::Ref<engine::GameObject>& holdPoint);

 private:
  // The trace names each start and stop of the waiter's walk, a stop with the distance walked
  // since the start, so the day report can say how far the waiter went and how long it stood.
  void TraceWalk(bool walking);
  bool traceWalking_ = false;
  float walked_ = 0;
  engine::Vector3 lastAt_;
};

}  // namespace cafe
