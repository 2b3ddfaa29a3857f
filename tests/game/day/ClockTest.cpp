// The fish clock: the hand and the fill sweep once round over the opening hours, the face turns
// to its closing look with a pulse and a tick in the last tenth, the tick starts once and stops
// at closing, and a day of no length shows a full turn at once.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiImage.h"
#include "game/art/Art.h"
#include "game/day/Clock.h"
#include "game/presentation/LerpScale.h"
#include "tests/game/day/DayEndFixture.h"

namespace cafe {
namespace {

struct ClockTest : testing::DayEndFixture {
  LevelManager* manager = nullptr;
  Clock* clock = nullptr;

  // The day's level manager and a clock as the café's screen holds one: the face with its pulse,
  // the hand's pivot and the fill under it.
  void Open(float timeOpen) {
    manager = MakeLevelManager(timeOpen);
    engine::World::BuildScope scope(*world);
    engine::GameObject* object = world->CreateGameObject("Clock");
    clock = object->AddComponent<Clock>();
    auto* face = object->AddComponent<engine::UiImage>();
    face->sprite = Art::Get("clock/face");
    object->AddComponent<LerpScale>();
    clock->fishClock = face;
    clock->closingSprite = Art::Get("clock/closed");
    clock->handPivot = world->CreateGameObject("Hand Pivot", &object->transform);
    auto* fill = world->CreateGameObject("Fill", &object->transform)->AddComponent<engine::Slider>();
    fill->maxValue = 360;
    fill->wholeNumbers = false;
    clock->timerFill = fill;
  }
  // The clock's first frame, with the whole day ahead.
  void OpenAndStart(float timeOpen) {
    Open(timeOpen);
    driver->Step();
  }
  // One frame with the opening time standing at `timeOpen`.
  void At(float timeOpen) {
    manager->timeOpen = timeOpen;
    driver->Step();
  }
  engine::Vector3 HandPointsAt() const {
    return clock->handPivot->transform.Rotation() * engine::Vector3::Up();
  }
  float Fill() const { return clock->timerFill->Value(); }
  bool ClosingFace() const { return clock->fishClock->sprite == Art::Get("clock/closed"); }
  LerpStateScale Pulse() const { return clock->lerping->GetLerpState(); }
};

TEST_F(ClockTest, HandAndFillShowThePartOfTheDayGoneBy) {
  MakeAudioManager();
  Open(120);
  struct Case {
    float timeOpen, angle;
    engine::Vector3 hand;  // where the hand points
  };
  for (const Case& c : std::vector<Case>{{120, 0, {0, 1, 0}},
                                         {90, 90, {1, 0, 0}},  // clockwise: a quarter points right
                                         {60, 180, {0, -1, 0}},
                                         {30, 270, {-1, 0, 0}},
                                         {0, 360, {0, 1, 0}}}) {
    SCOPED_TRACE(c.timeOpen);
    At(c.timeOpen);
    EXPECT_NEAR(Fill(), c.angle, 1e-3);
    EXPECT_NEAR(HandPointsAt().x, c.hand.x, 1e-5);
    EXPECT_NEAR(HandPointsAt().y, c.hand.y, 1e-5);
  }
  EXPECT_EQ(clock->totalTime, 120);  // the length of the day as it stood on the first frame
}

TEST_F(ClockTest, TheLastTenthTurnsTheFacePulsesAndTicksUntilClosing) {
  MakeAudioManager();
  OpenAndStart(120);
  At(12.01f);
  EXPECT_FALSE(ClosingFace());
  EXPECT_EQ(Pulse(), LerpStateScale::NONE);
  EXPECT_FALSE(SoundPlaying("Clock"));

  At(12);
  EXPECT_TRUE(ClosingFace());
  EXPECT_EQ(Pulse(), LerpStateScale::GROW);
  EXPECT_TRUE(SoundPlaying("Clock"));
  EXPECT_TRUE(clock->isTicking);

  At(0);
  EXPECT_FALSE(SoundPlaying("Clock"));
  EXPECT_TRUE(ClosingFace());
}

// The ticking is started once a day: stopped from outside, the closing checks that follow never
// start it again.
TEST_F(ClockTest, TheTickingStartsOncePerDay) {
  MakeAudioManager();
  OpenAndStart(120);
  At(11);
  ASSERT_TRUE(SoundPlaying("Clock"));
  AudioManager::Instance->StopSound("Clock");
  for (float t : {10.0f, 5.0f, 1.0f}) {
    At(t);
    EXPECT_FALSE(SoundPlaying("Clock")) << t;
  }
}

// A pulse that has run out starts again for as long as the day is closing, and not after it.
TEST_F(ClockTest, ThePulseRepeatsUntilClosingTime) {
  MakeAudioManager();
  OpenAndStart(120);
  int pulses = 0;
  LerpStateScale before = LerpStateScale::NONE;
  float timeOpen = 10;
  for (int frame = 0; frame < 60 * 6; ++frame, timeOpen -= 1.0f / 60) {
    At(timeOpen);
    if (Pulse() == LerpStateScale::GROW && before != LerpStateScale::GROW) ++pulses;
    before = Pulse();
  }
  EXPECT_GE(pulses, 3);  // a second to swell and a second to shrink back, six seconds long
  for (int frame = 0; frame < 60 * 3; ++frame) At(0);
  EXPECT_EQ(Pulse(), LerpStateScale::NONE);
}

// A day of no length has no degrees per second: the clock stands at a full turn, closed and
// silent from the first frame, with no NaN on the hand or the fill.
TEST_F(ClockTest, ADayOfNoLengthShowsAFullTurnAndClosesAtOnce) {
  MakeAudioManager();
  for (float length : {0.0f, -5.0f}) {
    SCOPED_TRACE(length);
    OpenAndStart(length);
    EXPECT_FLOAT_EQ(Fill(), 360);
    const engine::Quaternion turn = clock->handPivot->transform.localRotation;
    for (float component : {turn.x, turn.y, turn.z, turn.w}) EXPECT_TRUE(std::isfinite(component));
    EXPECT_NEAR(HandPointsAt().y, 1, 1e-5);
    EXPECT_TRUE(ClosingFace());
    EXPECT_FALSE(clock->isTicking);
    EXPECT_FALSE(SoundPlaying("Clock"));
    world->Destroy(clock->gameObject);
    world->Destroy(manager->gameObject);
    driver->Step();
  }
}

}  // namespace
}  // namespace cafe
