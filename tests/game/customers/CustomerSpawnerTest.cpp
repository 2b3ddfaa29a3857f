// The door and the waiting line: spawning at the interval while the line has room, pairs by
// chance, the tutorial's starter customer, seating the front group (and seating twice within a
// second), sending a group away by who it is rather than where it last stood, closing time, a
// spawnRate of 0, and the pair member angered just before its table reached it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/saves/SceneManagement.h"
#include "tests/game/customers/CustomerFixture.h"

namespace cafe {
namespace {

using S = CustomerState;

struct CustomerSpawnerTest : testing::CustomerFixture {
  CustomerSpawner* spawner = nullptr;

  int Bells() const { return spawner->bellAnimator->TriggerCount("RingBell"); }
  // Fills the line with `groups` single customers, one a frame, and stops spawning.
  void FillLine(int groups, int places = 4) {
    spawner = MakeSpawner(places, {"starter", "tabby"});
    spawner->spawnRate = 0;  // one group a frame
    Step(groups - 1);
    spawner->spawnRate = 1000;  // the last group's attempt starts a long wait
    Step(3);
    ASSERT_EQ(spawner->CustomerQueueCount(), groups);
  }
  engine::Vector3 Place(int k) const {
    return spawner->linePositions[static_cast<size_t>(k)]->transform.Position();
  }
  static std::vector<S> States(const CustomerGroup& group) {
    std::vector<S> states;
    for (const auto& member : group.CustomerList()) states.push_back(member->state);
    return states;
  }
};

TEST_F(CustomerSpawnerTest, AGroupComesAtOnceThenOneEverySpawnRateUntilTheLineIsFull) {
  spawner = MakeSpawner(4);
  spawner->spawnRate = 2;
  Step();
  EXPECT_EQ(spawner->linePositions.size(), 4u);  // child 0, the bell, is no place
  EXPECT_EQ(spawner->CustomerQueueCount(), 1);
  EXPECT_EQ(Bells(), 1);
  StepSeconds(1.9);
  EXPECT_EQ(spawner->CustomerQueueCount(), 1);
  StepSeconds(0.2);
  EXPECT_EQ(spawner->CustomerQueueCount(), 2);
  StepSeconds(4);
  EXPECT_EQ(spawner->CustomerQueueCount(), 4);
  EXPECT_EQ(Bells(), 4);

  // A full line: the attempts ring no bell and make nobody, but the interval still restarts.
  StepSeconds(6);
  EXPECT_EQ(spawner->CustomerQueueCount(), 4);
  EXPECT_EQ(Bells(), 4);
  EXPECT_EQ(spawner->CustomerCount(), 4);
  EXPECT_TRUE(spawner->timer);

  // Each group stands at its place in line order, front first.
  StepSeconds(2);
  const std::vector<CustomerGroup*> line = Line(*spawner);
  for (int k = 0; k < 4; ++k) EXPECT_EQ(line[static_cast<size_t>(k)]->position, Place(k));
}

TEST_F(CustomerSpawnerTest, GroupProbabilityDecidesBetweenSinglesAndPairs) {
  struct Case {
    float probability;
    int size;
  };
  for (const Case& c : {Case{0, 1}, Case{101, 2}, Case{250, 2}}) {
    SCOPED_TRACE(c.probability);
    spawner = MakeSpawner(3);
    spawner->groupProbability = c.probability;
    spawner->spawnRate = 0;
    Step(4);
    for (CustomerGroup* group : Line(*spawner)) {
      ASSERT_EQ(group->Count, c.size);
      const auto& members = group->CustomerList();
      if (c.size == 2) {
        EXPECT_EQ(members[0]->groupedCustomer.Get(), members[1].Get());
        EXPECT_EQ(members[1]->groupedCustomer.Get(), members[0].Get());
        EXPECT_EQ(members[1]->seatIndex, 1);
      } else {
        EXPECT_FALSE(members[0]->groupedCustomer);
      }
      EXPECT_EQ(members[0]->seatIndex, 0);
      EXPECT_EQ(members[0]->customerGroup.Get(), group);
    }
    world->Destroy(spawner->gameObject);
    Step();
  }
}

TEST_F(CustomerSpawnerTest, NewCustomersTakeTheHandicapAndTheFurnitureBonus) {
  SceneManagement::SaveProperty(0, SceneManagement::CAFE, 1);
  SceneManagement::SaveProperty(0, SceneManagement::CAFE1_FURNITURE_COUNT + 1, 2);
  spawner = MakeSpawner();
  spawner->handicap = 1.5f;
  Step(2);
  EXPECT_EQ(spawner->currCafe, 1);
  EXPECT_EQ(spawner->currFurnitureUpgrade, 2);
  Customer* customer = Line(*spawner)[0]->CustomerList()[0].Get();
  EXPECT_FLOAT_EQ(customer->handicap, 1.5f);
  EXPECT_FLOAT_EQ(customer->patienceIncrease, 10);
  EXPECT_FLOAT_EQ(customer->queuePatience, 40);  // the template's 30 and the bonus
  EXPECT_LT((customer->transform->Position().XY() - engine::Vector2(10, 100)).Magnitude(), 1);  // at the door

  const auto groups = Events("group");
  ASSERT_EQ(groups.size(), 1u);
  EXPECT_EQ(groups[0]["size"], 1);
  EXPECT_EQ(groups[0]["members"][0]["customer"], customer->gameObject->Serial());
  EXPECT_EQ(groups[0]["members"][0]["kind"], customer->kind);
}

TEST_F(CustomerSpawnerTest, StoredCafeAndFurnitureOutOfRangeReadAsTheFirst) {
  SceneManagement::SaveProperty(0, SceneManagement::CAFE, 3);  // a hand-edited file: no fourth café
  SceneManagement::SaveProperty(0, SceneManagement::CAFE1_FURNITURE_COUNT, 9);
  spawner = MakeSpawner();
  Step(2);
  EXPECT_EQ(spawner->currCafe, 0);
  EXPECT_EQ(spawner->currFurnitureUpgrade, 0);
  EXPECT_FLOAT_EQ(Line(*spawner)[0]->CustomerList()[0]->patienceIncrease, 0);
}

TEST_F(CustomerSpawnerTest, TheTutorialPlaysOneStarterCustomerAtATime) {
  SceneManagement::SaveProperty(0, SceneManagement::DAY_NUMBER, 1);
  levelManager->playStarterCustomer = true;
  spawner = MakeSpawner(4);
  spawner->spawnRate = 0.5f;
  Step();
  StepSeconds(5);
  ASSERT_EQ(spawner->CustomerQueueCount(), 1);
  CustomerGroup* starter = Line(*spawner)[0];
  EXPECT_EQ(starter->CustomerList()[0]->kind, "starter");
  EXPECT_EQ(Bells(), 1);

  // It walks out unserved: a new starter customer comes on the next frame, and the count of
  // customers gone is reset for it.
  const engine::Ref<Customer> first = starter->CustomerList()[0];
  spawner->RemoveCustomerGroup(starter);
  ASSERT_TRUE(StepUntil([&] { return !first; }, 10));
  Step();
  EXPECT_EQ(levelManager->customersLeft, 0);
  ASSERT_EQ(spawner->CustomerQueueCount(), 1);
  EXPECT_EQ(Line(*spawner)[0]->CustomerList()[0]->kind, "starter");
  EXPECT_EQ(Bells(), 2);

  // The tutorial ends: regular spawning begins at once.
  levelManager->playStarterCustomer = false;
  Step(2);
  EXPECT_EQ(spawner->CustomerQueueCount(), 2);
}

TEST_F(CustomerSpawnerTest, SeatingTakesTheFrontGroupAtOnceAndMovesTheLineUpASecondLater) {
  FillLine(3);
  Table* table = MakeTable();
  std::vector<CustomerGroup*> before = Line(*spawner);
  engine::Ref<engine::GameObject> seated = before[0]->gameObject;
  const Customer* member = before[0]->CustomerList()[0].Get();

  spawner->DequeueCustomerGroup(table);
  EXPECT_EQ(spawner->CustomerQueueCount(), 2);
  ASSERT_EQ(table->customers.size(), 1u);
  EXPECT_EQ(table->customers[0].Get(), member);
  EXPECT_EQ(member->table.Get(), table);
  ASSERT_EQ(Events("seat").size(), 1u);
  EXPECT_EQ(Events("seat")[0]["table"], table->gameObject->Serial());
  StepSeconds(0.9);
  EXPECT_EQ(before[1]->position, Place(1));  // the others keep their places for a second
  EXPECT_TRUE(seated);
  StepSeconds(0.2);
  EXPECT_FALSE(seated);
  EXPECT_EQ(before[1]->position, Place(0));
  EXPECT_EQ(before[2]->position, Place(1));
}

TEST_F(CustomerSpawnerTest, TwoSeatingsWithinASecondEachRemoveTheirOwnGroup) {
  FillLine(3);
  Table* tables[] = {MakeTable({40, 40, 0}), MakeTable({100, 40, 0})};
  engine::Ref<engine::GameObject> firstGroup = Line(*spawner)[0]->gameObject;
  engine::Ref<engine::GameObject> secondGroup = Line(*spawner)[1]->gameObject;
  spawner->DequeueCustomerGroup(tables[0]);
  StepSeconds(0.5);
  spawner->DequeueCustomerGroup(tables[1]);
  StepSeconds(0.6);
  EXPECT_FALSE(firstGroup);  // a second after its own seating
  EXPECT_TRUE(secondGroup);
  StepSeconds(0.5);
  EXPECT_FALSE(secondGroup);
  EXPECT_EQ(Line(*spawner)[0]->position, Place(0));
}

TEST_F(CustomerSpawnerTest, AnAngryGroupIsFoundByWhoItIsWhileThePlacesStillLag) {
  FillLine(3);
  Table* table = MakeTable();
  std::vector<CustomerGroup*> line = Line(*spawner);
  spawner->DequeueCustomerGroup(table);
  Step();
  // For the next second the groups still hold their old places: the second group stands at place
  // 1, which is now the third group's index.
  spawner->RemoveCustomerGroup(line[1]);
  EXPECT_EQ(States(*line[1]), std::vector<S>{S::LEAVING});
  ASSERT_EQ(spawner->CustomerQueueCount(), 1);
  EXPECT_EQ(Line(*spawner)[0], line[2]);
  EXPECT_EQ(States(*line[2]), std::vector<S>{S::QUEUEWAITING});
  EXPECT_FALSE(engine::Log::Contains("Customer Queue index out of bounds!"));

  // A group no longer in the line (just seated): its members still leave, and the line is told.
  spawner->RemoveCustomerGroup(line[0]);
  EXPECT_EQ(States(*line[0]), std::vector<S>{S::LEAVING});
  EXPECT_TRUE(engine::Log::Contains("Customer Queue index out of bounds!"));
  EXPECT_EQ(spawner->CustomerQueueCount(), 1);
}

TEST_F(CustomerSpawnerTest, RemovingTheThirdOfFourGroupsMovesTheFourthUp) {
  FillLine(4);
  StepSeconds(1);
  std::vector<CustomerGroup*> line = Line(*spawner);
  engine::Ref<engine::GameObject> third = line[2]->gameObject;
  spawner->RemoveCustomerGroup(line[2]);
  Step();
  EXPECT_FALSE(third);
  EXPECT_EQ(Line(*spawner), (std::vector<CustomerGroup*>{line[0], line[1], line[3]}));
  EXPECT_EQ(line[3]->position, Place(2));
  // The line walk starts again from the front: the fourth group's member sets off within a second.
  const Customer* member = line[3]->CustomerList()[0].Get();
  EXPECT_TRUE(StepUntil(
      [&] {
        return member->unit->previousPointerRequest == Place(2) + engine::Vector3{5, 0, 0};
      },
      1));
}

TEST_F(CustomerSpawnerTest, AtClosingTheWholeLineIsSentAwayAndSeatedCustomersStay) {
  FillLine(3);
  Table* table = MakeTable();
  std::vector<CustomerGroup*> line = Line(*spawner);
  const engine::Ref<Customer> seated = line[0]->CustomerList()[0];
  spawner->DequeueCustomerGroup(table);
  Step();
  std::vector<engine::Ref<Customer>> waiting = {line[1]->CustomerList()[0], line[2]->CustomerList()[0]};

  levelManager->timeOpen = 1.4f;
  Step();
  EXPECT_EQ(spawner->CustomerQueueCount(), 0);
  for (const auto& customer : waiting) EXPECT_EQ(customer->state, S::LEAVING);
  EXPECT_NE(seated->state, S::LEAVING);
  StepSeconds(3);
  EXPECT_EQ(spawner->CustomerCount(), 3);  // nobody new comes
}

TEST_F(CustomerSpawnerTest, ASpawnRateOfZeroMakesOneAttemptAFrame) {
  spawner = MakeSpawner(3);
  spawner->spawnRate = 0;
  Step();
  EXPECT_EQ(spawner->CustomerQueueCount(), 1);
  Step();
  EXPECT_EQ(spawner->CustomerQueueCount(), 2);
  Step(30);
  EXPECT_EQ(spawner->CustomerQueueCount(), 3);
  EXPECT_EQ(Bells(), 3);
  EXPECT_TRUE(spawner->timer);  // still trying, a frame at a time, without spinning in one frame
}

TEST_F(CustomerSpawnerTest, SeatingOrClosingWithAnEmptyLineDoesNothingButSaySo) {
  spawner = MakeSpawner(3);
  spawner->spawnRate = 1000;
  levelManager->timeOpen = 0;  // closed: nobody comes
  Step(2);
  Table* table = MakeTable();
  spawner->DequeueCustomerGroup(table);
  EXPECT_TRUE(engine::Log::Contains("CustomerSpawner: no group waiting to be seated"));
  EXPECT_TRUE(table->customers.empty());
  spawner->DequeueCustomerGroup();
  EXPECT_TRUE(engine::Log::Contains("CustomerSpawner: no group waiting to be sent away"));
  EXPECT_TRUE(Events("seat").empty());
}

TEST_F(CustomerSpawnerTest, APairMemberAngeredJustBeforeItsTableReachedItStillFreesTheTable) {
  tune = [](Customer& customer) {
    customer.queuePatience = 1;
    customer.angerThreshold = 2;
  };
  spawner = MakeSpawner(4);
  spawner->groupProbability = 101;
  spawner->spawnRate = 1000;
  Table* table = MakeTable();
  Step();
  CustomerGroup* pair = Line(*spawner)[0];
  const engine::Ref<Customer> first = pair->CustomerList()[0];
  const engine::Ref<Customer> second = pair->CustomerList()[1];

  // Seated a quarter second before the anger ends: the first member gets its table at once, the
  // second would get it a quarter second after it has been sent out.
  StepSeconds(2.75);
  table->SetFilled(true);
  spawner->DequeueCustomerGroup(table);
  ASSERT_TRUE(StepUntil([&] { return second->state == S::LEAVING; }, 0.5));
  EXPECT_FALSE(second->table);
  EXPECT_EQ(first->state, S::LEAVING);

  ASSERT_TRUE(StepUntil([&] { return !first && !second; }, 10));
  EXPECT_TRUE(table->customers.empty());  // each one left the table's list when it was removed
  EXPECT_TRUE(StepUntil([&] { return !table->filled; }, 2.1));
  EXPECT_TRUE(levelManager->customersList.empty());
}

}  // namespace
}  // namespace cafe
