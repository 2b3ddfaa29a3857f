// The small services of the core: hit test order, animator parameters, the random generator, the
// log ring and the frame drivers.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <thread>

#include "engine/core/Animator.h"
#include "engine/core/FrameDriver.h"
#include "engine/core/HitTest.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"

namespace engine {
namespace {

struct ServicesFixture : ::testing::Test {
  World world;
  FixedStepDriver driver{world};
};

TEST_F(ServicesFixture, HitTestReturnsFrontToBackThenNewestFirst) {
  // Makes a 10 x 10 box and stores its draw order as text in the tag, where drawOrderOf reads it
  // back.
  auto box = [&](const char* name, Vector3 at, int order) {
    GameObject* o = world.CreateGameObject(name);
    o->transform.localPosition = at;
    o->AddComponent<BoxCollider2D>()->size = {10, 10};
    o->tag = std::to_string(order);
    return o->GetComponent<Collider2D>();
  };
  // std::stoi throws on text that is not a number, so every object that may be hit needs a numeric
  // tag. That is why the money object gets "1".
  world.drawOrderOf = [](const GameObject& o) { return std::stoi(o.tag); };
  Collider2D* floor = box("floor", {0, 0, 0}, 0);
  Collider2D* table = box("table", {2, 0, 0}, 5);
  Collider2D* dish = box("dish", {1, 1, 0}, 5);
  GameObject* money = world.CreateGameObject("money");
  money->transform.localPosition = {3, 0, 0};
  money->tag = "1";
  auto* circle = money->AddComponent<CircleCollider2D>();
  circle->radius = 2;
  box("far", {50, 50, 0}, 9);

  // The point (3, 0) lies in the floor (x -5 to 5), the table (-3 to 7), the dish (-4 to 6) and at
  // the circle's centre. Orders 5, 5, 1, 0 sort them, and the dish comes before the table because
  // it was made later. The far box begins at 45.
  EXPECT_EQ(Physics2D::OverlapPointAll({3, 0}), (std::vector<Collider2D*>{dish, table, circle, floor}));
  // A disabled collider and an inactive object are two separate ways out of the results, so both
  // are tried.
  circle->enabled = false;
  table->gameObject->SetActive(false);
  EXPECT_EQ(Physics2D::OverlapPointAll({3, 0}), (std::vector<Collider2D*>{dish, floor}));
  EXPECT_TRUE(Physics2D::OverlapPointAll({30, 30}).empty());
}

TEST_F(ServicesFixture, CollidersFollowScaleAndRotation) {
  GameObject* o = world.CreateGameObject("o");
  o->transform.localScale = {2, 1, 1};
  o->transform.localRotation = Quaternion::AngleAxis(90, {0, 0, 1});
  o->AddComponent<BoxCollider2D>()->size = {4, 1};  // 8 x 1 in world, turned upright
  // Upright, the box reaches 4 units up and 0.5 sideways, so 3.5 is inside along y and outside
  // along x. Without the scale it would reach only 2 units up and miss this point too.
  EXPECT_EQ(Physics2D::OverlapPointAll({0, 3.5f}).size(), 1u);
  EXPECT_TRUE(Physics2D::OverlapPointAll({3.5f, 0}).empty());
}

TEST_F(ServicesFixture, PointerOverUiAsksTheInstalledAnswer) {
  // With no answer installed the pointer counts as not over the UI.
  EXPECT_FALSE(PointerOverUi::IsPointerOverUi());
  PointerOverUi::SetAnswer([](int pointer) { return pointer == 0; });
  EXPECT_TRUE(PointerOverUi::IsPointerOverUi(0));
  EXPECT_FALSE(PointerOverUi::IsPointerOverUi(PointerOverUi::kMouse));
  // The answer is static, so it is taken out again or it would carry over into later tests.
  PointerOverUi::SetAnswer(nullptr);
}

TEST_F(ServicesFixture, AnimatorKeepsParametersAndFeedsItsRig) {
  struct CountingRig : AnimationRig {
    int frames = 0;
    int shakes = 0;
    void Animate(Animator& animator, float) override {
      ++frames;
      // Consuming clears the trigger, so one SetTrigger gives one shake over the three frames.
      if (animator.ConsumeTrigger("Tapped")) ++shakes;
    }
  };
  auto* animator = world.CreateGameObject("cat")->AddComponent<Animator>();
  animator->SetBool("Sitting", true);
  animator->SetFloat("Speed", 2.5f);
  animator->SetTrigger("Start");
  EXPECT_TRUE(animator->GetBool("Sitting"));
  // A parameter that was never set reads as false.
  EXPECT_FALSE(animator->GetBool("Moving"));
  EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), 2.5f);
  EXPECT_TRUE(animator->IsTriggerSet("Start")) << "a trigger with no rig to consume it stays set";

  auto rig = std::make_unique<CountingRig>();
  // Kept because the move below leaves `rig` empty. The animator owns the rig from then on, and
  // this pointer is valid only while it does.
  CountingRig* raw = rig.get();
  animator->SetRig(std::move(rig));
  animator->SetTrigger("Tapped");
  driver.Step(3);
  EXPECT_EQ(raw->frames, 3);
  EXPECT_EQ(raw->shakes, 1);
  EXPECT_FALSE(animator->IsTriggerSet("Tapped"));
  // The count still reads 1 after the trigger has been consumed, so it tells that the trigger
  // fired even when the rig has already cleared it.
  EXPECT_EQ(animator->TriggerCount("Tapped"), 1);
}

TEST(RandomTest, SameSeedSameSequenceAndRangesHold) {
  Random::InitState(42);
  std::vector<int> first;
  for (int i = 0; i < 100; ++i) first.push_back(Random::Range(0, 3));
  Random::InitState(42);
  for (int i = 0; i < 100; ++i) EXPECT_EQ(Random::Range(0, 3), first[static_cast<size_t>(i)]);
  bool sawEnds[3] = {};
  for (int i = 0; i < 10000; ++i) {
    const int n = Random::Range(0, 3);
    ASSERT_GE(n, 0);
    // The upper bound is excluded for integers, so 0, 1 and 2 are the possible draws. The float
    // range below may return its maximum.
    ASSERT_LT(n, 3);
    sawEnds[n] = true;
    const float f = Random::Range(0.95f, 1.05f);
    ASSERT_GE(f, 0.95f);
    ASSERT_LE(f, 1.05f);
  }
  EXPECT_TRUE(sawEnds[0] && sawEnds[1] && sawEnds[2]);
  EXPECT_EQ(Random::Range(5, 5), 5) << "an empty range gives its minimum";
  EXPECT_EQ(Random::Range(2.f, 2.f), 2.f);
}

TEST(RandomTest, RangesHoldAtTheirEdges) {
  // The 14668th draw after seed 229 is the top of the unit range (the generator is the standard's
  // mt19937_64, the same everywhere); there min + (max - min) * 1 rounds past some maxima.
  constexpr uint64_t kSeed = 229;
  constexpr int kDrawsBeforeTop = 14667;
  Random::InitState(kSeed);
  for (int i = 0; i < kDrawsBeforeTop; ++i) Random::Value();
  ASSERT_EQ(Random::Value(), 1.f) << "the premise of this test";
  struct Case {
    float min, max;
  };
  for (const Case c : {Case{-3.3f, 0.7f}, Case{0.95f, 1.05f}, Case{1.7f, 0.7f}, Case{-1e30f, 1e30f}}) {
    // Seeding again and discarding the same number of draws puts the generator just before the top
    // value, so Range receives exactly that draw.
    Random::InitState(kSeed);
    for (int i = 0; i < kDrawsBeforeTop; ++i) Random::Value();
    const float top = Random::Range(c.min, c.max);
    // The third case has its ends the wrong way round, 1.7 to 0.7, so the bounds are sorted before
    // comparing.
    EXPECT_LE(top, std::max(c.min, c.max)) << c.min << ".." << c.max;
    EXPECT_GE(top, std::min(c.min, c.max)) << c.min << ".." << c.max;
  }
  // The widest integer range: every draw inside it (no overflow on the way).
  Random::InitState(7);
  bool sawNegative = false, sawPositive = false;
  for (int i = 0; i < 1000; ++i) {
    // The width, INT_MAX - INT_MIN, is 2^32 - 1 and does not fit in an int, so the range must be
    // worked out in a wider type. INT_MIN itself is a valid draw.
    const int n = Random::Range(INT_MIN, INT_MAX);
    ASSERT_LT(n, INT_MAX);
    (n < 0 ? sawNegative : sawPositive) = true;
  }
  EXPECT_TRUE(sawNegative && sawPositive);
}

TEST(LogTest, KeepsLinesInABoundedRing) {
  Log::SetEcho(false);
  Log::Clear();
  Log::Write("Path not found!");
  Log::Write("Path not found!");
  // Equal lines are stored separately, not merged.
  EXPECT_EQ(Log::Count("Path not found!"), 2);
  // Contains compares whole lines: the text without its exclamation mark is not found.
  EXPECT_FALSE(Log::Contains("Path not found"));
  // Five lines more than the ring holds, numbered up to kRingSize + 4. The oldest are pushed out,
  // among them both "Path not found!" lines.
  for (size_t i = 0; i < Log::kRingSize + 5; ++i) Log::Write("line " + std::to_string(i));
  EXPECT_EQ(Log::Lines().size(), Log::kRingSize);
  EXPECT_EQ(Log::Lines().back(), "line " + std::to_string(Log::kRingSize + 4));
  EXPECT_FALSE(Log::Contains("Path not found!"));
  Log::SetEcho(true);
}

TEST(FrameDriverTest, VariableStepIsClampedToOneTwentiethOfASecond) {
  Time::Reset();
  World world;
  VariableStepDriver driver(world);
  // The driver measures real time. 120 ms is well over the 50 ms limit, so the step is clamped
  // even if the sleep runs long.
  std::this_thread::sleep_for(std::chrono::milliseconds(120));
  EXPECT_DOUBLE_EQ(driver.Step(), VariableStepDriver::kMaxStep);
  EXPECT_FLOAT_EQ(Time::unscaledDeltaTime, static_cast<float>(VariableStepDriver::kMaxStep));
  FixedStepDriver fixed(world);
  fixed.RunFor(1.0);
  // One variable step and then 60 fixed steps for the one second make 61 frames.
  EXPECT_EQ(Time::frameCount, 61);
}

TEST(WorldTimeTest, MakingAWorldLeavesGameTimeAlone) {
  Time::Reset();
  World world;
  FixedStepDriver driver(world);
  driver.Step(30);
  // Set after the 30 steps, so those ran at scale 1 and game time is 30/60 = 0.5 s. All three
  // values differ from their defaults, so a world that reset any of them would be caught.
  Time::timeScale = 0.5f;
  {
    World another;  // a helper world made while the game runs
  }
  World third;
  EXPECT_EQ(Time::frameCount, 30);
  EXPECT_NEAR(Time::time, 0.5, 1e-9);
  EXPECT_FLOAT_EQ(Time::timeScale, 0.5f);
  // Time is static and shared by all worlds, so only this explicit reset brings it back to its
  // defaults.
  Time::Reset();
  EXPECT_EQ(Time::frameCount, 0);
  EXPECT_EQ(Time::time, 0);
  EXPECT_FLOAT_EQ(Time::timeScale, 1);
}

}  // namespace
}  // namespace engine
