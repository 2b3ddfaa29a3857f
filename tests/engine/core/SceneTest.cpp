// Scenes by build index: loading now and after the frame, the background load's 0.9 hold,
// several loads in flight, surviving objects, and the old scene's routines ending.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/FrameDriver.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace engine {
namespace {

struct Ticker : Component {
  // Static, so the count goes on across scene loads and can be read after the component that
  // raised it is gone.
  inline static int ticks = 0;
  Routine Run() {
    for (;;) {
      ++ticks;
      co_await NextFrame{};
    }
  }
  // The routine belongs to this component, so it ends when the scene that holds the object is
  // replaced.
  void Start() override { StartRoutine(Run()); }
};

struct SceneFixture : ::testing::Test {
  World world;
  FixedStepDriver driver{world};
  void SetUp() override {
    Time::Reset();  // delayed removals are timed from 0
    SceneManager::ClearRegistry();
    SceneManager::Attach(world);
    for (int index = 0; index < 3; ++index) {
      // Captured by value: the builder is called at load time, long after this loop has ended.
      SceneManager::Register(index, "scene" + std::to_string(index), [index] {
        GameObject* marker = CreateGameObject("scene" + std::to_string(index));
        marker->AddComponent<Ticker>();
      });
    }
    Ticker::ticks = 0;
  }
  void TearDown() override { SceneManager::ClearRegistry(); }
};

TEST_F(SceneFixture, LoadReplacesTheSceneAfterTheFrame) {
  SceneManager::LoadNow(0);
  EXPECT_NE(world.Find("scene0"), nullptr);
  struct Requester : Component {
    bool sawOldSceneAfterRequest = false;
    void Update() override {
      SceneManager::LoadScene(1);
      sawOldSceneAfterRequest = gameObject->world->Find("scene0") != nullptr;
    }
  };
  // The requester sits on the old scene's own object and is removed with it. A Ref can still be
  // tested after that, a raw pointer could not.
  Ref<Requester> requester = world.Find("scene0")->AddComponent<Requester>();
  driver.Step();
  EXPECT_EQ(SceneManager::ActiveSceneIndex(), 1);
  EXPECT_EQ(world.Find("scene0"), nullptr);
  EXPECT_NE(world.Find("scene1"), nullptr);
  EXPECT_FALSE(requester);
}

TEST_F(SceneFixture, SurvivingObjectsMoveToTheNextScene) {
  SceneManager::LoadNow(0);
  GameObject* audio = world.CreateGameObject("AudioManager");
  GameObject* child = world.CreateGameObject("Source", &audio->transform);
  // Only the root is marked. The child is carried along by its parent.
  audio->DontDestroyOnLoad();
  Ref<GameObject> childRef = child;
  SceneManager::LoadScene(2);
  driver.Step();
  EXPECT_EQ(world.Find("AudioManager"), audio);
  EXPECT_TRUE(childRef);
  EXPECT_EQ(world.Find("scene0"), nullptr);
}

TEST_F(SceneFixture, AnObjectBelongsToTheSceneOfItsRoot) {
  // Taken out of the surviving tree it keeps surviving; put under a scene object it goes with it.
  struct Case {
    const char* name;
    bool underSceneObject;
    bool survives;
  };
  for (const Case c :
       {Case{"detached to the root", false, true}, Case{"moved into the scene", true, false}}) {
    SCOPED_TRACE(c.name);
    SceneManager::LoadNow(0);
    GameObject* audio = world.CreateGameObject("AudioManager");
    GameObject* source = world.CreateGameObject("Source", &audio->transform);
    audio->DontDestroyOnLoad();
    // A null parent makes the source a root of its own. It was never marked itself, yet it goes on
    // surviving after leaving the surviving tree.
    source->transform.SetParent(c.underSceneObject ? &world.Find("scene0")->transform : nullptr);
    Ref<GameObject> sourceRef = source;
    SceneManager::LoadScene(1);
    driver.Step();
    EXPECT_EQ(static_cast<bool>(sourceRef), c.survives);
    EXPECT_EQ(world.Find("AudioManager"), audio);
    // Both cases use the same names in the same world, so the survivors are removed before the
    // next round, or Find could return an old object. The source is already gone in the second
    // case, hence the check.
    world.Destroy(audio);
    if (sourceRef) world.Destroy(sourceRef.Get());
    driver.Step();
  }
}

TEST_F(SceneFixture, DelayedRemovalsOfSurvivorsOutlastTheSceneChange) {
  SceneManager::LoadNow(0);
  GameObject* survivor = world.CreateGameObject("survivor");
  survivor->DontDestroyOnLoad();
  Ref<GameObject> survivorRef = survivor;
  Ref<GameObject> sceneObject = world.Find("scene0");
  // Half a second is 30 frames of 1/60 s. One step for the load and 28 more make 29 frames, about
  // 0.483 s, and the survivor is still there; the 30th reaches 0.5 s and removes it.
  world.Destroy(survivor, 0.5f);
  // The same delay on a scene object never runs out: the object goes with its scene in the first
  // frame.
  world.Destroy(sceneObject.Get(), 0.5f);
  SceneManager::LoadScene(1);
  driver.Step();
  EXPECT_FALSE(sceneObject);
  EXPECT_TRUE(survivorRef);
  driver.Step(28);
  EXPECT_TRUE(survivorRef);
  driver.Step();
  EXPECT_FALSE(survivorRef) << "removed 0.5 s after the request, as if no scene had changed";
}

TEST_F(SceneFixture, LoadNowDropsTheLoadsInFlight) {
  SceneManager::LoadNow(0);
  // The shared pointer keeps the operation readable after the scene manager has given it up.
  std::shared_ptr<AsyncOperation> background = SceneManager::LoadSceneAsync(2);
  SceneManager::LoadNow(1);
  // Runs past the length of a background load, so one that was still in flight would have replaced
  // scene 1 by now.
  driver.Step(SceneManager::kBackgroundLoadFrames + 2);
  EXPECT_TRUE(background->dropped) << "a loading screen waiting on it would wait for ever";
  EXPECT_FALSE(background->isDone);
  EXPECT_EQ(SceneManager::ActiveSceneIndex(), 1);
}

TEST_F(SceneFixture, LoadRequestedWhileASceneIsBuiltWaitsForThatScenesFirstFrame) {
  int framesOfScene1 = 0;
  struct Counting : Component {
    int* frames = nullptr;
    void Update() override { ++*frames; }
  };
  // Registering index 1 again replaces the builder from SetUp. The new one asks for scene 2 while
  // scene 1 is still being built.
  SceneManager::Register(1, "scene1", [&framesOfScene1] {
    CreateGameObject("scene1")->AddComponent<Counting>()->frames = &framesOfScene1;
    SceneManager::LoadScene(2);
  });
  SceneManager::LoadNow(1);
  // The nested request has not been acted on when LoadNow returns. It is carried out at the end of
  // the next frame, after scene 1 has had its one update.
  EXPECT_EQ(SceneManager::ActiveSceneIndex(), 1);
  driver.Step();
  EXPECT_EQ(framesOfScene1, 1);
  EXPECT_EQ(SceneManager::ActiveSceneIndex(), 2);
}

TEST_F(SceneFixture, BackgroundLoadHoldsAtNinetyPercentUntilAllowed) {
  SceneManager::LoadNow(0);
  std::shared_ptr<AsyncOperation> load = SceneManager::LoadSceneAsync(2);
  load->allowSceneActivation = false;
  // Ten frames more than the load needs, to show that it holds at 0.9 and does not creep on or
  // activate by itself.
  driver.Step(SceneManager::kBackgroundLoadFrames + 10);
  EXPECT_FLOAT_EQ(load->progress, 0.9f);
  EXPECT_FALSE(load->isDone);
  EXPECT_NE(world.Find("scene0"), nullptr);
  load->allowSceneActivation = true;
  // The loading is already done, so a single frame after the permission is enough to swap the
  // scene.
  driver.Step();
  EXPECT_TRUE(load->isDone);
  EXPECT_EQ(SceneManager::ActiveSceneIndex(), 2);
}

TEST_F(SceneFixture, FirstReplacementWinsAndEndsTheOldScenesRoutines) {
  SceneManager::LoadNow(0);
  driver.Step(2);
  const int ticksBefore = Ticker::ticks;
  // Three loads are now in flight. LoadScene(1) is the first able to replace the scene, at the end
  // of this frame; that drops both the background load and the later LoadScene(2).
  std::shared_ptr<AsyncOperation> slow = SceneManager::LoadSceneAsync(2);
  SceneManager::LoadScene(1);
  SceneManager::LoadScene(2);
  driver.Step();
  EXPECT_EQ(SceneManager::ActiveSceneIndex(), 1);
  EXPECT_TRUE(slow->dropped);
  // One tick from the old scene's last frame, one from the new scene's first routine step.
  EXPECT_EQ(Ticker::ticks, ticksBefore + 1);
  driver.Step(5);
  EXPECT_EQ(SceneManager::ActiveSceneIndex(), 1) << "the dropped loads never replace the scene";
  // Only scene 1's ticker is left: scene 0's went with its scene, and the dropped loads built
  // nothing.
  EXPECT_EQ(world.FindObjectsOfType<Ticker>().size(), 1u);
}

TEST_F(SceneFixture, UnknownSceneIsLoggedAndIgnored) {
  SceneManager::LoadNow(0);
  // Emptied first, so that a line left by an earlier test cannot satisfy the check below.
  Log::Clear();
  SceneManager::LoadScene(9);
  driver.Step();
  EXPECT_TRUE(Log::Contains("Scene with build index 9 is not registered"));
  EXPECT_EQ(SceneManager::ActiveSceneIndex(), 0);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

TEST_F(SceneFixture, LoadNowInsideAFrameWaitsForTheFrameToEnd) {
  SceneManager::LoadNow(0);
  struct Impatient : Component {
    int updatesAfterRequest = 0;
    bool requested = false;
    void Update() override {
      // Each component asks for the load at most once. One created with `requested` already set
      // never asks, and only counts its updates.
      if (requested) {
        ++updatesAfterRequest;
        return;
      }
      requested = true;
      SceneManager::LoadNow(1);
      // Still here, in one piece: the scene is replaced only once this frame is over.
      EXPECT_EQ(SceneManager::ActiveSceneIndex(), 0);
      EXPECT_NE(gameObject->world->Find("scene0"), nullptr);
    }
  };
  world.Find("scene0")->AddComponent<Impatient>();
  // It does not survive loads, so it belongs to scene 0 and goes with it.
  world.CreateGameObject("later")->AddComponent<Impatient>()->requested = true;  // runs after it
  Ref<Impatient> later = world.Find("later")->GetComponent<Impatient>();
  driver.Step();
  EXPECT_EQ(SceneManager::ActiveSceneIndex(), 1);
  EXPECT_FALSE(later) << "the old scene went at the end of the frame";
}

}  // namespace
}  // namespace engine
