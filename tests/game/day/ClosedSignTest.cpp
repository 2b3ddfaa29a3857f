// The closing sign: inactive until closing, then a straight fall at its speed that lands exactly
// on the resting point, the clack and the two smoke puffs in the frame it is found there, the
// bounce and DONE one frame later; frozen while paused; and a sign that cannot fall drops at once.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "game/day/ClosedSign.h"
#include "game/presentation/LerpPos.h"
#include "tests/game/day/DayEndFixture.h"

namespace cafe {
namespace {

struct ClosedSignTest : testing::DayEndFixture {
  void SetUp() override {
    DayEndFixture::SetUp();
    MakeAudioManager();
    driver->Step();  // the manager's sources
  }

  // A sign as the café holds it: inactive, hanging at `from`, with its bounce and two puffs.
  ClosedSign* MakeSign(engine::Vector3 from, float speed = 30) {
    engine::World::BuildScope scope(*world);
    engine::GameObject* object = world->CreateGameObject("ClosedSign");
    object->transform.SetPosition(from);
    auto* sign = object->AddComponent<ClosedSign>();
    object->AddComponent<LerpPos>();
    sign->speed = speed;
    sign->animatorLeft =
        world->CreateGameObject("Smoke L", &object->transform)->AddComponent<engine::Animator>();
    sign->animatorRight =
        world->CreateGameObject("Smoke R", &object->transform)->AddComponent<engine::Animator>();
    object->SetActive(false);
    return sign;
  }
  static engine::Vector3 At(const ClosedSign& sign) { return sign.transform->Position(); }
  static int Puffs(const ClosedSign& sign) {
    return sign.animatorLeft->TriggerCount("Smoke") + sign.animatorRight->TriggerCount("Smoke");
  }
};

TEST_F(ClosedSignTest, WaitsUntilClosingThenFallsStraightOntoItsRestingPoint) {
  struct Case {
    engine::Vector3 from;
    int frames;  // to land, at 30 units a second and 60 frames a second
  };
  for (const Case& c : std::vector<Case>{{{60, 96, 0}, 60},       // 30 units above: one second
                                         {{30, 106, 4}, 101}}) {  // askew and off the screen's plane
    SCOPED_TRACE(c.frames);
    ClosedSign* sign = MakeSign(c.from);
    driver->Step(10);
    EXPECT_EQ(At(*sign), c.from);  // inactive: it hangs out of sight

    sign->gameObject->SetActive(true);
    const engine::Vector3 resting{60, 66, 0};
    const engine::Vector3 way = (c.from - resting) / engine::Vector3::Distance(c.from, resting);
    driver->Step();
    EXPECT_EQ(At(*sign).z, 0);
    driver->Step(c.frames - 2);
    const engine::Vector3 left = At(*sign) - resting;
    EXPECT_GT(left.Magnitude(), 0);
    EXPECT_NEAR(engine::Vector3::Cross({left.x, left.y, 0}, {way.x, way.y, 0}).Magnitude(), 0,
                1e-3);  // straight
    EXPECT_EQ(sign->state, SignState::FALLING);
    driver->Step();
    EXPECT_EQ(At(*sign), resting);  // exactly, not near
    world->Destroy(sign->gameObject);
  }
}

TEST_F(ClosedSignTest, TheLandingClacksAndPuffsThenTheBounceStartsAndItIsDone) {
  ClosedSign* sign = MakeSign({60, 96, 0});
  sign->gameObject->SetActive(true);
  driver->Step(60);  // lands
  EXPECT_EQ(Puffs(*sign), 0);
  EXPECT_FALSE(SoundPlaying("ClosedSign"));

  driver->Step();  // found on its point
  EXPECT_EQ(sign->animatorLeft->TriggerCount("Smoke"), 1);
  EXPECT_EQ(sign->animatorRight->TriggerCount("Smoke"), 1);
  EXPECT_TRUE(SoundPlaying("ClosedSign"));
  EXPECT_EQ(sign->state, SignState::BOUNCING);
  EXPECT_EQ(sign->lerping->GetLerpState(), LerpStatePos::NONE);

  driver->Step();
  EXPECT_EQ(sign->state, SignState::DONE);  // as the bounce starts, not when it ends
  LerpPos& bounce = *sign->lerping;
  EXPECT_EQ(bounce.GetLerpState(), LerpStatePos::UP);
  EXPECT_EQ(bounce.startPos.x, 60);
  EXPECT_EQ(bounce.startPos.y, 66);
  EXPECT_EQ(bounce.endPos.x, 60 + bounce.changeByX);
  EXPECT_EQ(bounce.endPos.y, 66 + bounce.changeByY);

  driver->Step(60 * 3);  // up, back down, at rest: once
  EXPECT_EQ(bounce.GetLerpState(), LerpStatePos::NONE);
  EXPECT_EQ(At(*sign), (engine::Vector3{60, 66, 0}));
  EXPECT_EQ(Puffs(*sign), 2);
  EXPECT_EQ(sign->state, SignState::DONE);
}

TEST_F(ClosedSignTest, APausedSignHangsWhereItIs) {
  ClosedSign* sign = MakeSign({60, 96, 0});
  sign->gameObject->SetActive(true);
  driver->Step(20);
  const engine::Vector3 held = At(*sign);
  engine::Time::timeScale = 0;
  driver->Step(30);
  EXPECT_EQ(At(*sign), held);
  EXPECT_EQ(sign->state, SignState::FALLING);
  engine::Time::timeScale = 1;
  driver->Step(40);
  EXPECT_EQ(At(*sign), (engine::Vector3{60, 66, 0}));
}

// A speed that moves it nowhere (or away) would keep the café from ever ending its day: such a
// sign drops onto its point in its first frame and goes on as any other, with one log line.
TEST_F(ClosedSignTest, ASignThatCannotFallDropsAtOnce) {
  for (float speed : {0.0f, -30.0f, std::numeric_limits<float>::quiet_NaN()}) {
    SCOPED_TRACE(speed);
    engine::Log::Clear();
    ClosedSign* sign = MakeSign({60, 96, 0}, speed);
    sign->gameObject->SetActive(true);
    driver->Step();
    EXPECT_EQ(At(*sign), (engine::Vector3{60, 66, 0}));
    driver->Step(2);
    EXPECT_EQ(sign->state, SignState::DONE);
    EXPECT_EQ(Puffs(*sign), 2);
    const std::vector<std::string> lines = engine::Log::Lines();
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& line) { return line.starts_with("ClosedSign speed"); }),
              1);
    world->Destroy(sign->gameObject);
  }
}

}  // namespace
}  // namespace cafe
