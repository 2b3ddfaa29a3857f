// The object pool: pools built on the first frame, copies handed out in turn (a pool of N gives
// the first again on the (N + 1)-th request), activated, placed and told, shuffling, and the
// message for a tag with no pool.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/core/FrameDriver.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "game/presentation/IPooledObject.h"
#include "game/presentation/ObjectPooler.h"

namespace cafe {
namespace {

// Counts how often its object was handed out.
class Pooled : public engine::Component, public IPooledObject {
 public:
  int starts = 0;
  void StartFromPool() override { ++starts; }
};

engine::Template Named(const std::string& name) {
  return {name, [name] {
            engine::GameObject* object = engine::CreateGameObject(name);
            object->AddComponent<Pooled>();
            return object;
          }};
}

class ObjectPoolerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetEcho(false);
    engine::Log::Clear();
    pooler = world.CreateGameObject("Pooler")->AddComponent<ObjectPooler>();
    pooler->pools.push_back({"Smoke", {Named("puff A"), Named("puff B")}, {2, 1}});
    pooler->pools.push_back({"Single", {Named("only")}, {1}});
  }
  void TearDown() override { engine::Log::SetEcho(true); }
  void BuildPools() { engine::FixedStepDriver(world).Step(); }
  engine::World world;
  ObjectPooler* pooler = nullptr;
};

TEST_F(ObjectPoolerTest, HandsOutInTurnAndCyclesBack) {
  BuildPools();
  ASSERT_EQ(pooler->poolDictionary["Smoke"].size(), 3u);
  for (const auto& object : pooler->poolDictionary["Smoke"]) EXPECT_FALSE(object->ActiveSelf());

  std::vector<engine::GameObject*> given;
  for (int i = 0; i < 4; ++i) {
    given.push_back(pooler->TakeFromPool("Smoke", {10.0f * i, 5, 0}, engine::Quaternion::Identity()));
    ASSERT_NE(given.back(), nullptr);
  }
  EXPECT_EQ(given[0]->name, "puff A");
  EXPECT_EQ(given[1]->name, "puff A");
  EXPECT_NE(given[0], given[1]);  // two copies of the first template
  EXPECT_EQ(given[2]->name, "puff B");
  EXPECT_EQ(given[3], given[0]);  // the fourth request gives the first copy again
  EXPECT_TRUE(given[3]->ActiveSelf());
  EXPECT_FLOAT_EQ(given[3]->transform.Position().x, 30);
  // Every hand-out tells the object, also when it was still active.
  EXPECT_EQ(given[0]->GetComponent<Pooled>()->starts, 2);
  EXPECT_EQ(given[2]->GetComponent<Pooled>()->starts, 1);
}

TEST_F(ObjectPoolerTest, PlacesAndTurnsTheObject) {
  BuildPools();
  const auto turn = engine::Quaternion::Euler(0, 0, 90);
  engine::GameObject* object = pooler->TakeFromPool("Single", {3, 4, 5}, turn);
  ASSERT_NE(object, nullptr);
  EXPECT_EQ(object->transform.Position(), (engine::Vector3{3, 4, 5}));
  EXPECT_NEAR(object->transform.Rotation().EulerZ(), 90, 1e-3);
}

TEST_F(ObjectPoolerTest, MissingTagLogsAndGivesNothing) {
  BuildPools();
  EXPECT_EQ(pooler->TakeFromPool("Glitter", {}, engine::Quaternion::Identity()), nullptr);
  EXPECT_TRUE(engine::Log::Contains("Pool with tag Glitter doesn't exist!"));
  pooler->RandomizePool("Glitter");
  EXPECT_EQ(engine::Log::Count("Pool with tag Glitter doesn't exist!"), 2);
}

TEST_F(ObjectPoolerTest, RequestBeforeTheFirstFrameFindsNoPool) {
  EXPECT_EQ(pooler->TakeFromPool("Smoke", {}, engine::Quaternion::Identity()), nullptr);
  EXPECT_TRUE(engine::Log::Contains("Pool with tag Smoke doesn't exist!"));
}

TEST_F(ObjectPoolerTest, RandomizeShufflesTheSameObjects) {
  pooler->pools.push_back({"Many", {Named("m")}, {12}});
  BuildPools();
  std::vector<engine::GameObject*> before;
  for (const auto& object : pooler->poolDictionary["Many"]) before.push_back(object.Get());
  engine::Random::InitState(3);
  pooler->RandomizePool("Many");
  std::vector<engine::GameObject*> after;
  for (const auto& object : pooler->poolDictionary["Many"]) after.push_back(object.Get());
  EXPECT_NE(after, before);
  EXPECT_EQ(std::set(after.begin(), after.end()), std::set(before.begin(), before.end()));
  // The first hand-out follows the shuffled order.
  EXPECT_EQ(pooler->TakeFromPool("Many", {}, engine::Quaternion::Identity()), after.front());

  engine::GameObject* only = pooler->poolDictionary["Single"].front().Get();
  pooler->RandomizePool("Single");
  EXPECT_EQ(pooler->poolDictionary["Single"].front().Get(), only);
}

// Each shuffle may leave any object in any place, the current order too: over many shuffles of
// three objects all six orders turn up, and about equally often.
TEST_F(ObjectPoolerTest, RandomizeCanGiveEveryOrder) {
  pooler->pools.push_back({"Three", {Named("t")}, {3}});
  BuildPools();
  auto& queue = pooler->poolDictionary["Three"];
  const std::vector<engine::GameObject*> built = {queue[0].Get(), queue[1].Get(), queue[2].Get()};
  engine::Random::InitState(11);
  std::map<std::vector<int>, int> seen;  // place of each built object in the shuffled queue
  const int shuffles = 6000;
  for (int i = 0; i < shuffles; ++i) {
    queue.assign(built.begin(), built.end());
    pooler->RandomizePool("Three");
    std::vector<int> order;
    for (const auto& object : queue)
      order.push_back(static_cast<int>(std::find(built.begin(), built.end(), object.Get()) - built.begin()));
    ++seen[order];
  }
  ASSERT_EQ(seen.size(), 6u);
  for (const auto& [order, count] : seen) {
    EXPECT_GT(count, shuffles / 6 - 200);
    EXPECT_LT(count, shuffles / 6 + 200);
  }
}

TEST_F(ObjectPoolerTest, EmptyPoolGivesNothingWithoutCrashing) {
  pooler->pools.push_back({"Nothing", {Named("n")}, {0}});
  BuildPools();
  EXPECT_EQ(pooler->TakeFromPool("Nothing", {}, engine::Quaternion::Identity()), nullptr);
  EXPECT_FALSE(engine::Log::Contains("Pool with tag Nothing doesn't exist!"));
}

TEST_F(ObjectPoolerTest, ARepeatedTagKeepsTheFirstPoolAndSaysSo) {
  pooler->pools.push_back({"Smoke", {Named("other puff")}, {5}});
  BuildPools();
  EXPECT_EQ(engine::Log::Count("ObjectPooler: pool tag Smoke is used twice; the later pool is not built"), 1);
  ASSERT_EQ(pooler->poolDictionary["Smoke"].size(), 3u);
  EXPECT_EQ(pooler->TakeFromPool("Smoke", {}, engine::Quaternion::Identity())->name, "puff A");
  for (const auto& object : world.Objects())
    EXPECT_NE(object->name, "other puff") << "copies of the repeated pool were made";
}

TEST_F(ObjectPoolerTest, SecondPoolerRemovesItself) {
  ObjectPooler* second = world.CreateGameObject("Pooler 2")->AddComponent<ObjectPooler>();
  engine::Ref<engine::GameObject> secondObject = second->gameObject;
  BuildPools();
  EXPECT_EQ(ObjectPooler::Instance.Get(), pooler);
  EXPECT_FALSE(secondObject);
}

}  // namespace
}  // namespace cafe
