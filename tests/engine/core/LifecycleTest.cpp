// Components' created / first-frame / every-frame / removed calls: their order (execution order,
// then creation), when Start comes for inactive or disabled components, and the frame's phases.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/FrameDriver.h"
#include "engine/core/World.h"

namespace engine {
namespace {

// Drives small components through a World with a fixed-step driver and checks which lifecycle
// calls they get, how often and in what order. The probes append entries of the form label.Call to
// this one journal, which tests compare with an expected list or search for single entries. The
// whole file shares the journal, so the fixture empties it before each test. Awake can run outside
// a frame (in AddComponent, at the end of a build scope, on activation), whereas Start, Update and
// the removal calls wait for a driver step.
std::vector<std::string> calls;

// Counts and journals its lifecycle calls, like a test node counting notifications.
class Probe : public Component {
 public:
  std::string label;
  int awakes = 0, starts = 0, updates = 0, destroys = 0;
  void Awake() override { ++awakes, calls.push_back(label + ".Awake"); }
  void Start() override { ++starts, calls.push_back(label + ".Start"); }
  void Update() override { ++updates, calls.push_back(label + ".Update"); }
  void OnDestroy() override { ++destroys, calls.push_back(label + ".OnDestroy"); }
};
class EarlyProbe : public Probe {
 public:
  // Static members are not virtual, so this value is reached through the concrete type handed to
  // AddComponent. Lower numbers go first: -10 runs ahead of a plain Probe, 10 behind it.
  static constexpr int executionOrder = -10;
};
class LateProbe : public Probe {
 public:
  static constexpr int executionOrder = 10;
};

// The label is written only after AddComponent has returned. On an active object outside a build
// scope, Awake has already journaled itself as ".Awake" by then, so a test that checks labelled
// Awake entries must call this inside a BuildScope.
template <class T>
T* Make(World& world, const std::string& label, GameObject* on = nullptr) {
  GameObject* object = on ? on : world.CreateGameObject(label);
  T* probe = object->AddComponent<T>();
  probe->label = label;
  return probe;
}

struct LifecycleFixture : ::testing::Test {
  World world;
  FixedStepDriver driver{world};
  void SetUp() override { calls.clear(); }
};

// The probes are created as late, plain1, early, plain2. Execution order puts early first and late
// last, and the two plain ones, being equal, keep their creation order.
TEST_F(LifecycleFixture, ExecutionOrderThenCreationOrderInEveryPhase) {
  {
    World::BuildScope scope(world);
    Make<LateProbe>(world, "late");
    Make<Probe>(world, "plain1");
    Make<EarlyProbe>(world, "early");
    Make<Probe>(world, "plain2");
  }
  driver.Step();
  const std::vector<std::string> expected = {"early.Awake",  "plain1.Awake",  "plain2.Awake",  "late.Awake",
                                             "early.Start",  "plain1.Start",  "plain2.Start",  "late.Start",
                                             "early.Update", "plain1.Update", "plain2.Update", "late.Update"};
  EXPECT_EQ(calls, expected);
  calls.clear();
  // Destroy only marks the objects, so the list can be walked while calling it. The removal itself
  // comes in the next step, after the updates, which is why the probes still get one more Update.
  for (const auto& object : world.Objects()) world.Destroy(object.get());
  driver.Step();
  EXPECT_EQ(calls, (std::vector<std::string>{"early.Update", "plain1.Update", "plain2.Update", "late.Update",
                                             "early.OnDestroy", "plain1.OnDestroy", "plain2.OnDestroy",
                                             "late.OnDestroy"}));
}

TEST_F(LifecycleFixture, BuildScopeDefersAwakeSoFieldsAreSetFirst) {
  struct Reader : Component {
    int value = 0;
    int seenInAwake = -1;
    void Awake() override { seenInAwake = value; }
  };
  Reader* reader;
  {
    World::BuildScope scope(world);
    reader = world.CreateGameObject("r")->AddComponent<Reader>();
    reader->value = 7;
    EXPECT_EQ(reader->seenInAwake, -1);
  }
  EXPECT_EQ(reader->seenInAwake, 7);
  // Outside a build scope Awake runs inside AddComponent.
  EXPECT_EQ(world.CreateGameObject("s")->AddComponent<Reader>()->seenInAwake, 0);
}

TEST_F(LifecycleFixture, StartWaitsForActiveAndEnabledAndRunsOnce) {
  GameObject* parent = world.CreateGameObject("parent");
  parent->SetActive(false);
  GameObject* child = world.CreateGameObject("child", &parent->transform);
  Probe* inInactive = Make<Probe>(world, "inInactive", child);
  Probe* disabled = Make<Probe>(world, "disabled");
  // Make has already run Awake by this point, so clearing enabled holds back only Start and
  // Update.
  disabled->enabled = false;

  driver.Step(3);
  EXPECT_EQ(inInactive->awakes, 0) << "Awake waits until the object is active in its hierarchy";
  EXPECT_EQ(inInactive->starts, 0);
  EXPECT_EQ(disabled->awakes, 1);
  EXPECT_EQ(disabled->starts, 0);
  EXPECT_EQ(disabled->updates, 0);

  parent->SetActive(true);
  disabled->enabled = true;
  EXPECT_EQ(inInactive->awakes, 1);
  driver.Step(2);
  EXPECT_EQ(inInactive->starts, 1);
  // Start and the first Update fall in the same frame, so two steps give one Start and two
  // Updates.
  EXPECT_EQ(inInactive->updates, 2);
  EXPECT_EQ(disabled->starts, 1);

  parent->SetActive(false);
  driver.Step(2);
  EXPECT_EQ(inInactive->updates, 2) << "no per-frame calls while inactive in the hierarchy";
  parent->SetActive(true);
  driver.Step();
  EXPECT_EQ(inInactive->starts, 1) << "Start comes only once";
  EXPECT_EQ(inInactive->awakes, 1);
}

TEST_F(LifecycleFixture, ComponentLeavingBeforeItsFirstFrameGetsNoStart) {
  // A second singleton removes itself in Awake; it must not start a routine or play a sound in the
  // frame before its removal takes effect. The same holds for a component removed alone.
  struct SelfRemover : Probe {
    bool wholeObject = true;
    void Awake() override {
      Probe::Awake();
      World& world = *gameObject->world;
      if (wholeObject) {
        world.Destroy(gameObject);
      } else {
        world.Destroy(this);
      }
    }
  };
  for (const bool wholeObject : {true, false}) {
    SCOPED_TRACE(wholeObject ? "object removed in Awake" : "component removed in Awake");
    calls.clear();
    GameObject* object = world.CreateGameObject("duplicate");
    Make<Probe>(world, "sibling", object);
    {
      // Without the scope AddComponent would run Awake at once, while wholeObject still has its
      // default of true, and the second pass would remove the whole object as well.
      World::BuildScope scope(world);
      auto* remover = object->AddComponent<SelfRemover>();
      remover->label = "remover";
      remover->wholeObject = wholeObject;
    }
    driver.Step();
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "remover.Start"), 0);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "remover.Update"), 0);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "remover.OnDestroy"), 1);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "sibling.Start"), wholeObject ? 0 : 1)
        << "only what is being removed loses its first frame";
    // After the pass with wholeObject true the object is already gone and its pointer must not be
    // used; only the other pass still has an object to remove.
    if (!wholeObject) world.Destroy(object);
    driver.Step();
  }
}

TEST_F(LifecycleFixture, ReparentingOutOfAnInactiveTreeRunsTheWaitingAwake) {
  GameObject* pool = world.CreateGameObject("pool");
  pool->SetActive(false);
  GameObject* pooled = world.CreateGameObject("pooled", &pool->transform);
  Probe* probe = Make<Probe>(world, "pooled", pooled);
  driver.Step();
  EXPECT_EQ(probe->awakes, 0);
  pooled->transform.SetParent(nullptr);
  EXPECT_EQ(probe->awakes, 1) << "taken out of the inactive pool, the object is active at once";
  driver.Step();
  EXPECT_EQ(probe->starts, 1);
  EXPECT_EQ(probe->updates, 1);
  pooled->transform.SetParent(&pool->transform);
  driver.Step();
  EXPECT_EQ(probe->updates, 1) << "back in the pool: no per-frame calls";
}

// The new probe is created while updates run, after this frame's Start phase. Its Awake comes at
// once from AddComponent, but Start and the first Update wait for the second step. The null check
// keeps later updates from making another.
TEST_F(LifecycleFixture, ComponentMadeDuringUpdateStartsNextFrame) {
  struct Spawner : Component {
    Probe* made = nullptr;
    void Update() override {
      if (!made) {
        made = gameObject->world->CreateGameObject("made")->AddComponent<Probe>();
        made->label = "made";
      }
    }
  };
  auto* spawner = world.CreateGameObject("spawner")->AddComponent<Spawner>();
  driver.Step();
  ASSERT_NE(spawner->made, nullptr);
  EXPECT_EQ(spawner->made->awakes, 1);
  EXPECT_EQ(spawner->made->starts, 0);
  driver.Step();
  EXPECT_EQ(spawner->made->starts, 1);
  EXPECT_EQ(spawner->made->updates, 1);
}

// Frame 1 gives input, start, update, draw; its update starts the routine, which then stands at
// NextFrame. Frame 2 gives input, update, routine, draw, end-of-frame. Frame 3, after Destroy,
// gives input, update, removal, draw.
TEST_F(LifecycleFixture, FramePhasesRunInOrder) {
  struct Phases : Component {
    void Start() override { calls.push_back("start"); }
    void Update() override {
      calls.push_back("update");
      if (!begun) {
        begun = true;
        StartRoutine(Run());
      }
    }
    Routine Run() {
      co_await NextFrame{};
      calls.push_back("routine");
      co_await EndOfFrame{};
      calls.push_back("end-of-frame");
    }
    bool begun = false;
  };
  world.inputPhase = [] { calls.push_back("input"); };
  world.drawPhase = [] { calls.push_back("draw"); };
  auto* phases = world.CreateGameObject("p")->AddComponent<Phases>();
  driver.Step(2);
  world.Destroy(phases->gameObject);
  struct Removed : Component {
    void OnDestroy() override { calls.push_back("removal"); }
  };
  // Added after Destroy was called but before the removal takes effect, so it still gets its
  // OnDestroy in the next step.
  phases->gameObject->AddComponent<Removed>();
  driver.Step();
  EXPECT_EQ(calls, (std::vector<std::string>{"input", "start", "update", "draw", "input", "update", "routine",
                                             "draw", "end-of-frame", "input", "update", "removal", "draw"}));
}

}  // namespace
}  // namespace engine
