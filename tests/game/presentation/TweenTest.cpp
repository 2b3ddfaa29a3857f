// The small tweens on real frames (1/60 s): a scale tween swells and shrinks back once, a position
// tween rises and returns once, both stand still while paused, a duration of 0 ends each leg at
// once, mirrored objects swell away from zero, and a carried dish pulses around the size that cancels
// the waiter's scale.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/core/FrameDriver.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "game/presentation/LerpPos.h"
#include "game/presentation/LerpScale.h"
#include "tests/game/presentation/CarrierStandIn.h"
#include "tests/game/saves/ProgressionFixture.h"

namespace cafe {
namespace {

using engine::Vector2;
using engine::Vector3;

struct TweenTest : testing::ProgressionFixture {
  // Steps until `done` holds; the number of frames it took, or -1 after `limit` frames.
  template <class Done>
  int FramesUntil(Done done, int limit = 600) {
    for (int frame = 1; frame <= limit; ++frame) {
      driver->Step();
      if (done()) return frame;
    }
    return -1;
  }
  LerpScale* ScaleTween(Vector3 scale, float duration = 0.25f) {
    engine::GameObject* object = world->CreateGameObject("Dish");
    object->transform.localScale = scale;
    auto* tween = object->AddComponent<LerpScale>();
    tween->lerpDuration = duration;
    driver->Step();  // its first frame takes the rest scale
    return tween;
  }
};

TEST_F(TweenTest, GrowSwellsThenShrinksBackThenRests) {
  LerpScale* tween = ScaleTween({1, 1, 1});
  EXPECT_EQ(tween->startScale, Vector2(1, 1));
  EXPECT_EQ(tween->endScale, Vector2(1.5f, 1.5f));

  tween->lerpState = LerpStateScale::GROW;
  driver->Step();
  EXPECT_GT(tween->transform->localScale.x, 1);
  EXPECT_LT(tween->transform->localScale.x, 1.5f);

  const int up = FramesUntil([&] { return tween->lerpState == LerpStateScale::SHRINK; });
  EXPECT_EQ(tween->transform->localScale, Vector3(1.5f, 1.5f, 1));  // exactly at the peak
  EXPECT_EQ(tween->elapsedTime, 0);
  const int down = FramesUntil([&] { return tween->lerpState == LerpStateScale::NONE; });
  EXPECT_EQ(tween->transform->localScale, Vector3(1, 1, 1));
  // Each leg takes a quarter second: 15 frames, give or take the float sum of the frame times.
  EXPECT_NEAR(up + 1, 15, 1);
  EXPECT_NEAR(down, 15, 1);
}

TEST_F(TweenTest, MirroredObjectSwellsAwayFromZero) {
  // A customer facing left has a negative x scale; its tap feedback must not narrow or flip it.
  LerpScale* tween = ScaleTween({-1, 1, 1});
  EXPECT_EQ(tween->endScale, Vector2(-1.5f, 1.5f));
  tween->SetScales({-2, 2});
  EXPECT_EQ(tween->endScale, Vector2(-2.5f, 2.5f));
  tween->lerpState = LerpStateScale::GROW;
  FramesUntil([&] { return tween->lerpState == LerpStateScale::SHRINK; });
  EXPECT_EQ(tween->transform->localScale.x, -2.5f);
}

TEST_F(TweenTest, PausedGrowDropsStraightBackToRest) {
  LerpScale* tween = ScaleTween({1, 1, 1});
  engine::Time::timeScale = 0;
  tween->lerpState = LerpStateScale::GROW;
  driver->Step();
  EXPECT_EQ(tween->lerpState, LerpStateScale::NONE);
  EXPECT_EQ(tween->transform->localScale, Vector3(1, 1, 1));
}

TEST_F(TweenTest, ZeroChangeStaysInItsSecondLeg) {
  // The peak test comes before the rest test, so a tween that swells by nothing keeps shrinking.
  LerpScale* tween = ScaleTween({1, 1, 1});
  tween->changeBy = 0;
  tween->SetScales({1, 1});
  tween->lerpState = LerpStateScale::GROW;
  driver->Step(120);
  EXPECT_EQ(tween->lerpState, LerpStateScale::SHRINK);
  EXPECT_EQ(tween->transform->localScale, Vector3(1, 1, 1));
}

TEST_F(TweenTest, ZeroDurationEndsEachLegAtOnceEvenWhilePaused) {
  for (const float timeScale : {1.f, 0.f}) {
    SCOPED_TRACE(timeScale);
    engine::Time::timeScale = 1;
    LerpScale* tween = ScaleTween({1, 1, 1}, 0);
    engine::Time::timeScale = timeScale;
    tween->lerpState = LerpStateScale::GROW;
    driver->Step();
    EXPECT_EQ(tween->lerpState, LerpStateScale::SHRINK);
    EXPECT_EQ(tween->transform->localScale, Vector3(1.5f, 1.5f, 1));
    driver->Step();
    EXPECT_EQ(tween->lerpState, LerpStateScale::NONE);
    EXPECT_EQ(tween->transform->localScale, Vector3(1, 1, 1));
  }
}

TEST_F(TweenTest, GrowDuringShrinkKeepsTheTimeAlreadySpent) {
  LerpScale* tween = ScaleTween({1, 1, 1});
  tween->lerpState = LerpStateScale::GROW;
  FramesUntil([&] { return tween->lerpState == LerpStateScale::SHRINK; });
  driver->Step(6);
  const float spent = tween->elapsedTime;
  EXPECT_GT(spent, 0);
  tween->lerpState = LerpStateScale::GROW;
  driver->Step();
  EXPECT_FLOAT_EQ(tween->elapsedTime, spent + 1.f / 60);
}

TEST_F(TweenTest, CarriedDishPulsesAroundTheSizeThatCancelsTheWaiter) {
  engine::GameObject* waiter = world->CreateGameObject("Waiter");
  waiter->AddComponent<testing::CarrierStandIn>();  // only its presence matters here
  engine::GameObject* hand = world->CreateGameObject("HoldDefault", &waiter->transform);
  LerpScale* dish = ScaleTween({1, 1, 1});
  dish->transform->SetParent(&hand->transform);

  waiter->transform.localScale = {-4, 4, 1};
  driver->Step();
  EXPECT_EQ(dish->startScale, Vector2(0.25f, 0.25f));
  EXPECT_EQ(dish->endScale, Vector2(0.75f, 0.75f));

  // A waiter squashed flat has no such size: the dish keeps what it had, and nothing is NaN.
  waiter->transform.localScale = {1, 0, 1};
  dish->lerpState = LerpStateScale::GROW;
  driver->Step(3);
  EXPECT_EQ(dish->startScale, Vector2(0.25f, 0.25f));
  EXPECT_FALSE(std::isnan(dish->transform->localScale.x));
}

TEST_F(TweenTest, UpRisesByTheChangeAndComesBack) {
  engine::GameObject* sign = world->CreateGameObject("Sign");
  sign->transform.localPosition = {60, 66, 3};
  auto* tween = sign->AddComponent<LerpPos>();
  tween->lerpDuration = 0.25f;
  tween->changeByX = 2;
  driver->Step();
  EXPECT_EQ(tween->startPos, Vector2(60, 66));
  EXPECT_EQ(tween->endPos, Vector2(62, 76));

  tween->lerpState = LerpStatePos::UP;
  EXPECT_NE(FramesUntil([&] { return tween->lerpState == LerpStatePos::DOWN; }), -1);
  EXPECT_EQ(sign->transform.localPosition, Vector3(62, 76, 0));
  EXPECT_NE(FramesUntil([&] { return tween->lerpState == LerpStatePos::NONE; }), -1);
  EXPECT_EQ(sign->transform.localPosition, Vector3(60, 66, 0));

  // Moved elsewhere, the rest point follows SetPositions.
  tween->SetPositions({10, 20});
  EXPECT_EQ(tween->endPos, Vector2(12, 30));
}

TEST_F(TweenTest, PositionTweenWithZeroDurationOrPausedEndsCleanly) {
  engine::GameObject* sign = world->CreateGameObject("Sign");
  auto* tween = sign->AddComponent<LerpPos>();
  driver->Step();
  engine::Time::timeScale = 0;
  tween->lerpState = LerpStatePos::UP;
  driver->Step();
  EXPECT_EQ(tween->lerpState, LerpStatePos::NONE);  // paused: t = 0, at rest, back to NONE

  tween->lerpDuration = 0;
  tween->lerpState = LerpStatePos::UP;
  driver->Step();
  EXPECT_EQ(tween->lerpState, LerpStatePos::DOWN);
  EXPECT_EQ(sign->transform.localPosition, Vector3(0, 10, 0));
}

}  // namespace
}  // namespace cafe
