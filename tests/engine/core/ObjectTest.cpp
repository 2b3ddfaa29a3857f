// Scene objects: activation, finding, components up and down the hierarchy, messages, listings,
// removal (at once, delayed, with children) and the weak references that must never dangle.
#include <gtest/gtest.h>

#include "engine/core/FrameDriver.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace engine {
namespace {

// Builds small object trees in a World and checks what activation, lookup, messages, reparenting,
// removal and templates do to them. Marker and Other have no behaviour of their own, so the
// component lookups are judged by which pointers they return. Destroy is only a request: name and
// tag lookups skip the object at once, but a Ref stays valid until a driver step carries out the
// removal, so a step must come before a check that something is gone. Time is shared between
// tests, and the fixture resets it.
struct Marker : Component {
  int id = 0;
};
struct Other : Component {};

struct ObjectFixture : ::testing::Test {
  void SetUp() override { Time::Reset(); }  // delayed removals count game time at scale 1
  World world;
  FixedStepDriver driver{world};
};

// Deactivating a parent leaves the child's own flag alone: leaf still reports ActiveSelf as true
// while root, two levels up, makes it inactive in the hierarchy.
TEST_F(ObjectFixture, ActiveInHierarchyFollowsEveryAncestor) {
  GameObject* root = world.CreateGameObject("root");
  GameObject* mid = world.CreateGameObject("mid", &root->transform);
  GameObject* leaf = world.CreateGameObject("leaf", &mid->transform);
  root->SetActive(false);
  EXPECT_TRUE(leaf->ActiveSelf());
  EXPECT_FALSE(leaf->ActiveInHierarchy());
  root->SetActive(true);
  mid->SetActive(false);
  EXPECT_FALSE(leaf->ActiveInHierarchy());
  EXPECT_TRUE(root->ActiveInHierarchy());
}

TEST_F(ObjectFixture, FindsByNameAndTagAmongActiveObjects) {
  GameObject* a = world.CreateGameObject("Canvas");
  GameObject* b = world.CreateGameObject("Table");
  GameObject* c = world.CreateGameObject("Table");
  b->tag = c->tag = "Table";
  EXPECT_EQ(world.Find("Canvas"), a);
  EXPECT_EQ(world.Find("Nothing"), nullptr);
  EXPECT_EQ(world.FindWithTag("Table"), b);
  EXPECT_EQ(world.FindGameObjectsWithTag("Table"), (std::vector<GameObject*>{b, c}));
  b->SetActive(false);
  EXPECT_EQ(world.FindGameObjectsWithTag("Table"), (std::vector<GameObject*>{c}));
  // b is inactive and c is now marked for removal, so the lookup finds neither, though no step has
  // run yet.
  world.Destroy(c);
  EXPECT_EQ(world.FindWithTag("Table"), nullptr) << "an object waiting for removal is not found";
}

TEST_F(ObjectFixture, ComponentsFoundOnObjectChildrenAndParents) {
  GameObject* root = world.CreateGameObject("root");
  GameObject* child = world.CreateGameObject("child", &root->transform);
  GameObject* grandchild = world.CreateGameObject("grandchild", &child->transform);
  auto* onRoot = root->AddComponent<Marker>();
  auto* onGrandchild = grandchild->AddComponent<Marker>();
  auto* other = child->AddComponent<Other>();

  EXPECT_EQ(root->GetComponent<Other>(), nullptr);
  EXPECT_EQ(root->GetComponentInChildren<Other>(), other);
  EXPECT_EQ(root->GetComponentInChildren<Marker>(), onRoot) << "the object itself comes first";
  EXPECT_EQ(root->GetComponentsInChildren<Marker>(), (std::vector<Marker*>{onRoot, onGrandchild}));
  EXPECT_EQ(grandchild->GetComponentInParent<Other>(), other);
  EXPECT_EQ(grandchild->GetComponentInParent<Marker>(), onGrandchild);
  child->SetActive(false);
  // The inactive child hides the grandchild's marker too, leaving only the one on root; passing
  // true includes inactive objects and gives both.
  EXPECT_EQ(root->GetComponentsInChildren<Marker>().size(), 1u);
  EXPECT_EQ(root->GetComponentsInChildren<Marker>(true).size(), 2u);
}

TEST_F(ObjectFixture, NamedMessageReachesOnlyComponentsWithAHandler) {
  GameObject* object = world.CreateGameObject("waiter");
  int decreases = 0;
  auto* holder = object->AddComponent<Marker>();
  holder->OnMessage("DecreaseHolding", [&decreases] { ++decreases; });
  object->AddComponent<Other>();
  object->SendMessage("DecreaseHolding");
  object->SendMessage("SomethingElse");
  EXPECT_EQ(decreases, 1);
}

TEST_F(ObjectFixture, HiddenObjectsStayOutOfListings) {
  world.CreateGameObject("Mover")->hideInListings = true;
  world.CreateGameObject("Table");
  EXPECT_EQ(world.DevelopmentListing(), (std::vector<std::string>{"Table"}));
}

TEST_F(ObjectFixture, RefReadsAbsentFromTheMomentRemovalTakesEffect) {
  GameObject* parent = world.CreateGameObject("parent");
  GameObject* child = world.CreateGameObject("child", &parent->transform);
  Ref<GameObject> parentRef = parent;
  Ref<Marker> childMarker = child->AddComponent<Marker>();
  // Counted once parent, child and marker exist; these are the 3 that the check after the step
  // expects to be gone.
  const uint32_t liveBefore = Object::LiveCount();

  world.Destroy(parent);
  EXPECT_TRUE(parentRef) << "removal takes effect at the end of the update phase";
  EXPECT_TRUE(childMarker);
  driver.Step();
  EXPECT_FALSE(parentRef);
  EXPECT_FALSE(childMarker) << "children and their components go with the parent";
  EXPECT_EQ(Object::LiveCount(), liveBefore - 3);

  // A new object may reuse the slot; the old reference must still read as absent.
  GameObject* reuse = world.CreateGameObject("reuse");
  EXPECT_FALSE(parentRef);
  EXPECT_EQ(Ref<GameObject>(reuse).Get(), reuse);
}

// Starts as true so that the test fails if OnDestroy does not run. It is global because a class
// defined inside a test cannot use that test's local variables.
bool partnerSeenDuringRemoval = true;

TEST_F(ObjectFixture, PartnerRemovedInTheSameFrameIsAbsentDuringRemovalCalls) {
  struct Partner : Component {
    Ref<Marker> partner;
    void OnDestroy() override { partnerSeenDuringRemoval = static_cast<bool>(partner); }
  };
  GameObject* a = world.CreateGameObject("a");
  auto* watcher = a->AddComponent<Partner>();
  watcher->partner = world.CreateGameObject("b")->AddComponent<Marker>();
  world.Destroy(a);
  // The partner can still be reached through its Ref, since the Destroy above has not taken
  // effect. Both removals then fall in one step, and the watcher must read its partner as absent
  // although its own removal was requested first.
  world.Destroy(watcher->partner->gameObject);
  driver.Step();
  EXPECT_FALSE(partnerSeenDuringRemoval);
  EXPECT_EQ(world.Objects().size(), 0u);
}

int lateRemovalCalls = 0;

TEST_F(ObjectFixture, WhatARemovalCallAddsToTheRemovedObjectGoesWithIt) {
  // An effect made in OnDestroy under the object being removed, or a component added to it, must
  // not outlive it (a child left pointing at a freed parent, a component the frame still calls).
  struct Late : Component {
    void OnDestroy() override { ++lateRemovalCalls; }
  };
  struct Relay : Component {  // its own removal call adds once more
    void OnDestroy() override { gameObject->AddComponent<Late>(); }
  };
  enum class Adds { CHILD, COMPONENT, COMPONENT_THAT_ADDS };
  struct Maker : Component {
    Adds adds = Adds::CHILD;
    void OnDestroy() override {
      if (adds == Adds::CHILD) gameObject->world->CreateGameObject("puff", transform)->AddComponent<Late>();
      if (adds == Adds::COMPONENT) gameObject->AddComponent<Late>();
      if (adds == Adds::COMPONENT_THAT_ADDS) gameObject->AddComponent<Relay>();
    }
  };
  // Each pass must end with exactly one Late removal call: from the child puff, from a Late put on
  // customer itself, or from the Late that Relay adds in its own removal call. The last case shows
  // that a single round of calls is not enough, since a component added during removal can add
  // another.
  for (const Adds adds : {Adds::CHILD, Adds::COMPONENT, Adds::COMPONENT_THAT_ADDS}) {
    SCOPED_TRACE(static_cast<int>(adds));
    lateRemovalCalls = 0;
    GameObject* customer = world.CreateGameObject("customer");
    auto* maker = customer->AddComponent<Maker>();
    maker->adds = adds;
    Ref<Maker> makerRef = maker;
    world.Destroy(customer);
    driver.Step();
    EXPECT_FALSE(makerRef);
    EXPECT_EQ(lateRemovalCalls, 1) << "the late addition got its own removal call";
    EXPECT_TRUE(world.Objects().empty());
    driver.Step(2);  // nothing left for the frame to call
  }
}

// The driver advances 1/60 s a step, so 0.5 s is 30 steps. After 29 the object is still there, 100
// steps at time scale 0 add nothing, and the next one at scale 1 is the 30th.
TEST_F(ObjectFixture, DelayedRemovalCountsScaledGameTime) {
  GameObject* money = world.CreateGameObject("money");
  Ref<GameObject> ref = money;
  world.Destroy(money, 0.5f);
  driver.Step(29);
  EXPECT_TRUE(ref);
  Time::timeScale = 0;
  driver.Step(100);
  EXPECT_TRUE(ref) << "a paused game removes nothing on a timer";
  Time::timeScale = 1;
  driver.Step(1);
  EXPECT_FALSE(ref);
}

TEST_F(ObjectFixture, RemovingOneComponentKeepsTheObject) {
  GameObject* object = world.CreateGameObject("o");
  auto* marker = object->AddComponent<Marker>();
  Ref<Marker> ref = marker;
  world.Destroy(marker);
  driver.Step();
  EXPECT_FALSE(ref);
  EXPECT_EQ(object->GetComponent<Marker>(), nullptr);
  EXPECT_EQ(world.Find("o"), object);
}

TEST_F(ObjectFixture, ReparentingKeepsOrDropsTheWorldPosition) {
  GameObject* table = world.CreateGameObject("table");
  table->transform.localPosition = {10, 20, 0};
  table->transform.localScale = {2, 2, 1};
  GameObject* dish = world.CreateGameObject("dish");
  dish->transform.localPosition = {14, 24, 0};
  // Keeps the world position, so the local one is worked out by undoing the table's position and
  // scale: (14 - 10) / 2 = 2.
  dish->transform.SetParent(&table->transform, true);
  EXPECT_NEAR(dish->transform.Position().x, 14, 1e-4);
  EXPECT_NEAR(dish->transform.localPosition.x, 2, 1e-4);
  GameObject* cup = world.CreateGameObject("cup");
  cup->transform.localPosition = {1, 1, 0};
  // Keeps the local position instead: (1, 1) is now read in the table's space, which puts the cup
  // at 10 + 1 * 2 = 12 and 20 + 1 * 2 = 22.
  cup->transform.SetParent(&table->transform, false);
  EXPECT_NEAR(cup->transform.Position().x, 12, 1e-4);
  EXPECT_NEAR(cup->transform.Position().y, 22, 1e-4);
  EXPECT_EQ(table->transform.GetChild(1), &cup->transform);
  // The table has only children 0 and 1; an index past the last one gives null.
  EXPECT_EQ(table->transform.GetChild(5), nullptr);
}

TEST_F(ObjectFixture, TemplatesBuildFreshCopiesWhoseReferencesPointIntoThemselves) {
  struct Holder : Component {
    Ref<GameObject> hand;
  };
  // The builder runs again for each Instantiate, so hand refers to the object created in that same
  // run and the two customers do not share one.
  Template customer{"Customer", [] {
                      GameObject* root = CreateGameObject("Customer");
                      GameObject* hand = CreateGameObject("Hand", &root->transform);
                      root->AddComponent<Holder>()->hand = hand;
                      return root;
                    }};
  GameObject* first = Instantiate(customer, {5, 6, 0});
  GameObject* second = Instantiate(customer, {7, 8, 0});
  ASSERT_NE(first, second);
  EXPECT_EQ(first->GetComponent<Holder>()->hand.Get(), first->transform.GetChild(0)->gameObject);
  EXPECT_EQ(second->GetComponent<Holder>()->hand.Get(), second->transform.GetChild(0)->gameObject);
  EXPECT_EQ(second->transform.Position(), (Vector3{7, 8, 0}));
  // A template without a builder yields null rather than an empty object.
  EXPECT_EQ(Instantiate(Template{"empty", nullptr}, {}), nullptr);
}

}  // namespace
}  // namespace engine
