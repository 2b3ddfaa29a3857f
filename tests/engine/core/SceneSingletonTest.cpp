// The scene singleton: the first one is Instance, a second one removes its own object while the
// rest of its creation still runs, Instance reads absent once its component is removed, and a
// surviving one moves on through scene loads while the next scene's copy removes itself.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/FrameDriver.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneSingleton.h"
#include "engine/core/World.h"

namespace engine {
namespace {

// A singleton that counts its own calls; `survive` is scene data read in Awake.
struct Keeper : SceneSingleton<Keeper> {
  bool survive = false;
  bool registered = false;
  bool awakeFinished = false;  // the step after registering
  int starts = 0;
  void Awake() override {
    // The result is false for a second keeper. Awake carries on after it, which `awakeFinished`
    // records.
    registered = RegisterInstance(survive);
    awakeFinished = true;
  }
  void Start() override { ++starts; }
};

// A singleton with no Awake of its own.
struct Plain : SceneSingleton<Plain> {};

// A component that shares an object with a singleton.
struct Neighbour : Component {
  bool awoken = false;
  bool started = false;
  void Awake() override { awoken = true; }
  void Start() override { started = true; }
};

// The build scope holds back Awake until it closes on return, so Awake sees the `survive` value
// set after AddComponent. The keeper has already registered, or been refused, when the caller gets
// the pointer. It is built in the current world, which need not be the fixture's.
Keeper* MakeKeeper(const std::string& name, bool survive = false) {
  World::BuildScope scope(World::Current());
  auto* keeper = CreateGameObject(name)->AddComponent<Keeper>();
  keeper->survive = survive;
  return keeper;
}

struct SceneSingletonTest : ::testing::Test {
  World world;
  FixedStepDriver driver{world};
};

TEST_F(SceneSingletonTest, ASecondOneRemovesItsObjectAndTheRestOfItsCreationStillRuns) {
  Keeper* first = MakeKeeper("first");
  GameObject* secondObject = nullptr;
  Neighbour* neighbour = nullptr;
  Keeper* second = nullptr;
  {
    // Both components are added before the scope closes, so the neighbour is already on the object
    // when the second keeper is refused in its Awake.
    World::BuildScope scope(world);
    secondObject = CreateGameObject("second");
    second = secondObject->AddComponent<Keeper>();
    neighbour = secondObject->AddComponent<Neighbour>();
  }
  EXPECT_TRUE(first->registered);
  EXPECT_FALSE(second->registered);
  EXPECT_TRUE(second->awakeFinished) << "the steps after registering still run";
  EXPECT_TRUE(neighbour->awoken) << "the other components of its object still wake";
  EXPECT_EQ(Keeper::Instance.Get(), first);
  // The refs are taken while the object still exists. After the step the raw pointers to it may no
  // longer be read, while a Ref reads false.
  Ref<GameObject> secondRef = secondObject;
  Ref<Neighbour> neighbourRef = neighbour;

  driver.Step();
  EXPECT_FALSE(secondRef) << "the second one's object is removed";
  EXPECT_FALSE(neighbourRef);
  EXPECT_EQ(Keeper::Instance.Get(), first);
  EXPECT_EQ(first->starts, 1);
}

TEST_F(SceneSingletonTest, ASecondOneOnTheSameObjectRemovesOnlyItself) {
  Keeper* first = nullptr;
  Keeper* second = nullptr;
  Neighbour* neighbour = nullptr;
  {
    World::BuildScope scope(world);
    GameObject* object = CreateGameObject("managers");
    first = object->AddComponent<Keeper>();
    neighbour = object->AddComponent<Neighbour>();
    // With the first keeper on the same object, removing the whole object would take the valid
    // instance along. Here only the component may go.
    second = object->AddComponent<Keeper>();
  }
  Ref<Keeper> firstRef = first;
  Ref<Keeper> secondRef = second;
  driver.Step();
  EXPECT_TRUE(firstRef);
  EXPECT_FALSE(secondRef);
  EXPECT_EQ(Keeper::Instance.Get(), first);
  EXPECT_EQ(first->starts, 1);
  EXPECT_TRUE(neighbour->started) << "the object and its other components stay";
}

TEST_F(SceneSingletonTest, ASecondOneGetsNoFirstFrame) {
  MakeKeeper("first");
  Keeper* second = MakeKeeper("second");
  // No frame has run yet, so Start is still due. This is also the last point where `second` can be
  // read through its raw pointer.
  EXPECT_EQ(second->starts, 0);
  Ref<Keeper> secondRef = second;
  driver.Step();
  EXPECT_FALSE(secondRef);
  // Only the first one has started: the second was removed without a Start.
  EXPECT_EQ(Keeper::Instance->starts, 1);
}

TEST_F(SceneSingletonTest, InstanceReadsAbsentOnceRemovedAndTheNextOneTakesOver) {
  Keeper* first = MakeKeeper("first");
  driver.Step();
  world.Destroy(first->gameObject);
  EXPECT_EQ(Keeper::Instance.Get(), first) << "a removal takes effect at the end of the frame";
  driver.Step();
  // The removed keeper leaves the static Instance reading empty, not pointing at a dead component,
  // and this frees the place for the next one.
  EXPECT_FALSE(Keeper::Instance);

  Keeper* next = MakeKeeper("next");
  EXPECT_TRUE(next->registered);
  EXPECT_EQ(Keeper::Instance.Get(), next);
}

TEST_F(SceneSingletonTest, OneMadeInTheFrameItsPredecessorWasSentAwayTakesOver) {
  Keeper* first = MakeKeeper("first");
  driver.Step();
  world.Destroy(first->gameObject);
  // No step lies between the removal request and this line, so the old keeper still exists while
  // the new one registers. One already due for removal must not count as the holder, or the
  // newcomer would be refused.
  Keeper* next = MakeKeeper("next");
  EXPECT_TRUE(next->registered);
  Ref<Keeper> nextRef = next;
  driver.Step();
  EXPECT_TRUE(nextRef) << "the newcomer is not removed as a second one";
  EXPECT_EQ(Keeper::Instance.Get(), next);
}

TEST_F(SceneSingletonTest, RemovingTheComponentAloneClearsInstance) {
  Keeper* first = MakeKeeper("first");
  Ref<GameObject> object = first->gameObject;
  // Only the component is removed. Instance must follow the component's life, since the object
  // that carried it stays.
  world.Destroy(first);
  driver.Step();
  EXPECT_TRUE(object);
  EXPECT_FALSE(Keeper::Instance);
}

// Plain relies on the Awake it inherits to register. A subclass that overrides Awake, as Keeper
// does, has to call RegisterInstance itself.
TEST_F(SceneSingletonTest, ASubclassWithoutAnAwakeRegistersAndKeepsOnlyOne) {
  Plain* first = nullptr;
  Plain* second = nullptr;
  {
    World::BuildScope scope(world);
    first = CreateGameObject("plain 1")->AddComponent<Plain>();
    second = CreateGameObject("plain 2")->AddComponent<Plain>();
  }
  Ref<Plain> secondRef = second;
  driver.Step();
  EXPECT_EQ(Plain::Instance.Get(), first);
  EXPECT_FALSE(secondRef);
}

TEST_F(SceneSingletonTest, AnInstanceOfAWorldThatEndedReadsAbsent) {
  {
    // While it lives, this is the current world, so MakeKeeper builds in it and not in the
    // fixture's. Its end at the closing brace takes the keeper with it, and the static Instance
    // has to notice.
    World inner;
    MakeKeeper("inner");
    EXPECT_TRUE(Keeper::Instance);
  }
  EXPECT_FALSE(Keeper::Instance);
}

// Scenes 0 and 1 each bring a surviving keeper and a scene-only plain singleton.
struct SceneSingletonLoadTest : SceneSingletonTest {
  void SetUp() override {
    // The registry is static and outlasts the world, so it is emptied both before and after each
    // test.
    SceneManager::ClearRegistry();
    SceneManager::Attach(world);
    for (int index = 0; index < 2; ++index) {
      // The index is captured by value because the builder runs in a later load, when the loop
      // variable is gone.
      SceneManager::Register(index, "scene" + std::to_string(index), [index] {
        const std::string n = std::to_string(index);
        // `survive` is set after AddComponent, which works because components made by a scene
        // builder wake only once the builder is done, as in a build scope.
        CreateGameObject("keeper " + n)->AddComponent<Keeper>()->survive = true;
        CreateGameObject("plain " + n)->AddComponent<Plain>();
      });
    }
  }
  void TearDown() override { SceneManager::ClearRegistry(); }
};

TEST_F(SceneSingletonLoadTest, ASurvivingOneMovesOnAndTheNextScenesCopyRemovesItself) {
  SceneManager::LoadNow(0);
  Ref<Keeper> first = Keeper::Instance;
  Ref<Plain> firstPlain = Plain::Instance;
  ASSERT_TRUE(first);
  ASSERT_TRUE(firstPlain);
  driver.Step();

  SceneManager::LoadNow(1);
  // Keeper 1 was refused during the load because keeper 0 still held Instance. The step is needed
  // for its object to go, as removals take effect at the end of a frame.
  driver.Step();
  EXPECT_EQ(Keeper::Instance, first) << "the surviving one stays the Instance";
  EXPECT_EQ(first->gameObject->name, "keeper 0");
  EXPECT_EQ(world.Find("keeper 1"), nullptr) << "the next scene's copy removed itself";
  EXPECT_FALSE(firstPlain) << "a scene-only singleton goes with its scene";
  // Plain 0 did not survive the load, so plain 1 found the place free and registered.
  ASSERT_TRUE(Plain::Instance);
  EXPECT_EQ(Plain::Instance->gameObject->name, "plain 1");
}

}  // namespace
}  // namespace engine
