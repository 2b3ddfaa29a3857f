// A real café's cats move as they live: a cat walking in hops, an angry one shakes, an eating one
// chews, the bubble of one ready to order rocks, the waiter hops as he walks, and the closing sign
// wobbles as it lands and then hangs swinging; with reduced motion none of them moves off its place.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/Animator.h"
#include "engine/core/Transform.h"
#include "game/customers/Customer.h"
#include "game/day/LevelManager.h"
#include "game/saves/Accessibility.h"
#include "game/scenes/SceneKit.h"
#include "game/service/Player.h"
#include "tests/game/scenes/CafeSceneFixture.h"

namespace cafe::testing {
namespace {

struct CatMotionTest : CafeSceneFixture {
  // The first customer through the door, once it is walking.
  Customer* WalkingCat() {
    Customer* cat = nullptr;
    StepUntil(
        [&] {
          const auto& list = LevelManager::Instance->customersList;
          cat = list.empty() ? nullptr : list.front().Get();
          return cat && cat->standardRig->GetComponent<engine::Animator>()->GetBool("Moving");
        },
        30);
    return cat;
  }
  // How far an object strays from its place (position and turn) over `frames` frames.
  float Stray(engine::GameObject* object, int frames) {
    const engine::Vector3 start = object->transform.localPosition;
    float most = 0;
    for (int i = 0; i < frames; ++i) {
      Step(1);
      const engine::Vector3 now = object->transform.localPosition;
      const engine::Quaternion turn = object->transform.localRotation;
      most = std::max({most, std::abs(now.x - start.x) + std::abs(now.y - start.y),
                       std::abs(turn.z) * 10.0f});
    }
    return most;
  }
};

TEST_F(CatMotionTest, CatsAndTheWaiterMoveAsTheyLiveUnlessMotionIsReduced) {
  for (bool reduced : {false, true}) {
    SCOPED_TRACE(reduced ? "reduced motion" : "as designed");
    Accessibility::Set(Assist::REDUCED_MOTION, reduced);
    OpenCafe(0, 2);
    Customer* cat = WalkingCat();
    ASSERT_NE(cat, nullptr);
    engine::GameObject* rig = cat->standardRig.Get();
    const float walking = Stray(rig, 30);

    rig->GetComponent<engine::Animator>()->SetBool("Moving", false);
    rig->GetComponent<engine::Animator>()->SetBool("Angry", true);
    const float angry = Stray(rig, 20);

    engine::GameObject* eating = cat->eatingRig.Get();
    eating->SetActive(true);
    eating->GetComponent<engine::Animator>()->SetBool("Eating", true);
    const float chewing = Stray(eating, 30);

    // Ready to order: the cat waves for the waiter and its bubble rocks.
    engine::GameObject* bubble = cat->thoughtBubble.Get();
    bubble->SetActive(true);
    bubble->GetComponent<engine::Animator>()->SetBool("Ready", true);
    const float waving = Stray(bubble, 30);

    // A tap on the open floor walks the waiter there.
    engine::GameObject* waiter = Player::Instance->transform->GetChild(WaiterChild::kAnimator)->gameObject;
    Tap({120, 20});
    const float hopping = Stray(waiter, 30);

    for (float stray : {walking, angry, chewing, waving, hopping}) {
      if (reduced) {
        EXPECT_EQ(stray, 0);
      } else {
        EXPECT_GT(stray, 0.1f);
      }
    }
  }
}

TEST_F(CatMotionTest, TheClosingSignWobblesAsItLandsThenSwingsUnlessMotionIsReduced) {
  // The turn's quaternion part: about 5 degrees lies between the gentle swing and the wobble.
  const float beyondTheSwing = std::sin(5.0f * std::numbers::pi_v<float> / 360);
  for (bool reduced : {false, true}) {
    SCOPED_TRACE(reduced ? "reduced motion" : "as designed");
    Accessibility::Set(Assist::REDUCED_MOTION, reduced);
    OpenCafe(0, 2);
    LevelManager::Instance->timeOpen = 0;
    ASSERT_TRUE(StepUntil([] { return LevelManager::Instance->closingSign->ActiveSelf(); }, 5));
    engine::GameObject* sign = LevelManager::Instance->closingSign.Get();
    // The turn at its largest over `frames` frames.
    auto mostTurn = [&](int frames) {
      float most = 0;
      for (int i = 0; i < frames; ++i) {
        Step(1);
        most = std::max(most, std::abs(sign->transform.localRotation.z));
      }
      return most;
    };
    const float landing = mostTurn(120);
    const float hanging = mostTurn(120);  // the wobble is over
    if (reduced) {
      EXPECT_EQ(landing, 0);
      EXPECT_EQ(hanging, 0);
    } else {
      EXPECT_GT(landing, beyondTheSwing) << "the wobble as it lands";
      EXPECT_GT(hanging, 0.005f) << "the swing as it hangs";
      EXPECT_LT(hanging, beyondTheSwing);
    }
  }
}

}  // namespace
}  // namespace cafe::testing
