// Customer groups: arranging the waiting members on a circle around the group's place, one
// second apart, restarting that arrangement, and handing the table to the members half a second
// apart.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "tests/game/customers/CustomerFixture.h"

namespace cafe {
namespace {

using S = CustomerState;

struct CustomerGroupTest : testing::CustomerFixture {
  CustomerGroup* group = nullptr;
  Customer* first = nullptr;
  Customer* second = nullptr;

  // A pair waiting in the line with its place at (50, 80).
  void MakePair() {
    group = world->CreateGameObject("CustomerGroup")->AddComponent<CustomerGroup>();
    first = MakeCustomer({30, 100, 0});
    second = MakeCustomer({32, 100, 0});
    group->AssignCustomer(first);
    group->AssignCustomer(second);
    Step();
    ASSERT_EQ(second->state, S::QUEUEWAITING);
    group->position = {50, 80, 0};
  }
  // Where the member last asked its mover to walk (the origin until it asks).
  static engine::Vector3 Target(const Customer* customer) { return customer->unit->previousPointerRequest; }
  static void ExpectNear(engine::Vector3 a, engine::Vector3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-3);
    EXPECT_NEAR(a.y, b.y, 1e-3);
    EXPECT_NEAR(a.z, b.z, 1e-3);
  }
};

TEST_F(CustomerGroupTest, ANewGroupIsEmptyAndStandsAtTheSpawnPoint) {
  MakeSpawner();
  Step();
  auto* fresh = world->CreateGameObject("CustomerGroup")->AddComponent<CustomerGroup>();
  EXPECT_EQ(fresh->Count, 0);
  EXPECT_TRUE(fresh->CustomerList().empty());
  EXPECT_EQ(fresh->position, engine::Vector3(10, 100, 0));
}

TEST_F(CustomerGroupTest, APairStandsEitherSideOfItsPlaceTheSecondOneSecondLater) {
  MakePair();
  group->MoveCustomers();
  ExpectNear(Target(first), {55, 80, 0});
  EXPECT_EQ(Target(second), engine::Vector3(0, 0, 0));
  StepSeconds(0.95);
  EXPECT_EQ(Target(second), engine::Vector3(0, 0, 0));
  StepSeconds(0.1);
  ExpectNear(Target(second), {50 - 4.90557f, 80 - 0.96715f, 0});
}

TEST_F(CustomerGroupTest, ASingleCustomerStandsFiveUnitsRightOfItsPlace) {
  group = world->CreateGameObject("CustomerGroup")->AddComponent<CustomerGroup>();
  first = MakeCustomer({30, 100, 0});
  group->AssignCustomer(first);
  Step();
  group->position = {50, 80, 0};
  group->MoveCustomers();
  ExpectNear(Target(first), {55, 80, 0});
}

TEST_F(CustomerGroupTest, RestartingTheArrangementBeginsAgainAtTheFirstMember) {
  MakePair();
  group->MoveCustomers();
  StepSeconds(0.5);
  group->position = {90, 80, 0};
  group->MoveCustomers();
  ExpectNear(Target(first), {95, 80, 0});
  StepSeconds(0.7);  // the first routine would have moved the second member by now
  EXPECT_EQ(Target(second), engine::Vector3(0, 0, 0));
  StepSeconds(0.4);
  ExpectNear(Target(second), {90 - 4.90557f, 80 - 0.96715f, 0});
}

TEST_F(CustomerGroupTest, AGroupWhoseFirstMemberLeftTheLineIsNotArranged) {
  MakePair();
  first->state = S::QUEUEWALKING;
  group->MoveCustomers();
  StepSeconds(2);
  EXPECT_EQ(Target(first), engine::Vector3(0, 0, 0));
  EXPECT_EQ(Target(second), engine::Vector3(0, 0, 0));
}

TEST_F(CustomerGroupTest, TheTableReachesTheMembersHalfASecondApart) {
  MakePair();
  Table* table = MakeTable();
  group->AssignTable(table);
  EXPECT_EQ(first->table.Get(), table);
  EXPECT_FALSE(second->table);
  StepSeconds(0.45);
  EXPECT_FALSE(second->table);
  StepSeconds(0.1);
  EXPECT_EQ(second->table.Get(), table);
}

TEST_F(CustomerGroupTest, AMemberAddedBeforeTheGroupIsCreatedIsRefused) {
  engine::World::BuildScope scope(*world);  // the group's creation step waits for the scope
  auto* early = world->CreateGameObject("CustomerGroup")->AddComponent<CustomerGroup>();
  early->AssignCustomer(nullptr);
  EXPECT_TRUE(engine::Log::Contains("AssignCustomer failed!"));
  EXPECT_EQ(early->Count, 0);
}

}  // namespace
}  // namespace cafe
