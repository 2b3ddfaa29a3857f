/*
 * Runs the waiting line from the door to the table. Start loads the slot's values and launches
 * CustomerCreationLoop, which plays the tutorial on day 1, then adds groups at intervals, and
 * finally empties the line near closing time. Creating, removing and seating a group each lead to
 * UpdateQueuePositions, which writes the new places first and then walks the groups to them. Queue
 * entries are references whose group object may already be gone, so DropGoneGroups runs before the
 * line is measured for a new group, seated from or searched for a removal.
 */
#include "game/customers/CustomerSpawner.h"

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "game/audio/AudioManager.h"
#include "game/customers/Customer.h"
#include "game/customers/CustomerGroup.h"
#include "game/trace/GameTrace.h"
#include "game/customers/DayLedger.h"
#include "game/saves/ReplayDay.h"
#include "game/saves/SceneManagement.h"
#include "game/saves/SaveSlot.h"
#include "game/saves/StoredValues.h"
#include "game/service/Table.h"

namespace cafe {

// ---- lifecycle ----

void CustomerSpawner::Awake() {
  if (!RegisterInstance()) return;
}

void CustomerSpawner::Start() {
  customerGroupQueue = {};
  levelManager = DayLedger::Instance;
  sceneManagement = SceneManagement::Instance;
  audioManager = AudioManager::Instance;

  const SaveSlot saved = SaveSlot::Current();
  slot = saved.Number();
  dayNumber = ReplayDay::Played(saved.Day(), saved.IsReplay());  // a replay's: day 1 is the tutorial again
  currCafe = saved.Cafe();
  currFurnitureUpgrade = saved.Bought(Upgrade::FURNITURE, currCafe);
  // An empty table has no valid index, so the count stays as stored and FurnitureBonus answers 0.
  if (!furniturePatienceIncreases.empty()) {
    currFurnitureUpgrade = StoredIndex(
        currFurnitureUpgrade, static_cast<int>(furniturePatienceIncreases.size()), "furniture count");
  }
  timer = {};

  linePositions.clear();
  // Child 1 becomes index 0, the front place, so a spawner with five children has a line of four.
  // The size of this list is also the limit on waiting groups.
  for (int i = 1; i < transform->ChildCount(); ++i)
    linePositions.push_back(transform->GetChild(i)->gameObject);
  customerCount = 0;
  StartRoutine(CustomerCreationLoop());
}

// ---- making customers ----

bool CustomerSpawner::StarterWanted() const {
  const DayLedger* manager = levelManager.Get();
  return manager && manager->playStarterCustomer;
}

float CustomerSpawner::TimeOpen() const {
  const DayLedger* manager = levelManager.Get();
  return manager ? manager->timeOpen : 0;
}

// With the default table a count of 2 gives 10 seconds. A count outside the table gives no bonus
// instead of reading past its end.
float CustomerSpawner::FurnitureBonus() const {
  if (currFurnitureUpgrade < 0 ||
      static_cast<size_t>(currFurnitureUpgrade) >= furniturePatienceIncreases.size()) {
    return 0;
  }
  return furniturePatienceIncreases[static_cast<size_t>(currFurnitureUpgrade)];
}

engine::Routine CustomerSpawner::CustomerCreationLoop() {
  // The tutorial: one starter customer at a time, made again if it walks out unserved.
  if (dayNumber == 1) {
    while (StarterWanted()) {
      // Tests the customers made, not the line's length: a starter who has been seated has left
      // the line but must not bring in a second one.
      if (customerCount <= 0) {
        RingBell();
        CreateCustomerGroup(1, true);
      }
      DayLedger* manager = levelManager.Get();
      // Both counters are reset together. If customersLeft stayed at 1, this condition would hold
      // again right after the replacement was made, and another starter would come in every frame.
      if (manager && manager->customersServed <= 0 && manager->customersLeft >= 1) {
        customerCount = 0;
        manager->customersLeft = 0;
      }
      co_await engine::NextFrame{};
    }
  }

  // Opening hours: one attempt every spawnRate seconds; a full line makes nobody.
  while (TimeOpen() >= kClosingTime) {
    // Polls frame by frame instead of awaiting the whole interval, so closing time is noticed at
    // once even when spawnRate is long.
    if (timer) {
      co_await engine::NextFrame{};
      continue;
    }
    DropGoneGroups();
    // A full line still starts the interval below, so a place that frees up is filled at the next
    // attempt, not immediately.
    if (customerGroupQueue.Count() < static_cast<int32_t>(linePositions.size())) {
      RingBell();
      const int r = engine::Random::Range(0, 101);
      // The comparison is strict: at 25, rolls of 0 to 24 make a pair and 25 or more a single
      // customer, while 0 never makes a pair.
      CreateCustomerGroup(groupProbability > static_cast<float>(r) ? 2 : 1, false);
    }
    // A wait never ends in the frame it began, so even a spawnRate of 0 makes one attempt a frame.
    timer = StartRoutine(Timer(spawnRate));
  }

  // Closing: the whole line is sent away.
  DropGoneGroups();
  while (customerGroupQueue.Count() > 0) DequeueCustomerGroup();
}

engine::Routine CustomerSpawner::Timer(float time) {
  co_await engine::WaitForSeconds{time};
  // Clearing the handle is the signal CustomerCreationLoop waits for before its next attempt.
  timer = {};
}

CustomerGroup* CustomerSpawner::CreateCustomerGroup(int32_t numberOfCustomers, bool baseCustomer) {
  if (customerList.empty()) {
    engine::Log::Write("CustomerSpawner: no customer templates, so nobody comes in");
    return nullptr;
  }
  customerCount += numberOfCustomers;
  engine::GameObject* groupObject = gameObject->world->CreateGameObject("CustomerGroup");
  groupObject->hideInListings = true;
  auto* group = groupObject->AddComponent<CustomerGroup>();

  const engine::Vector3 spawnAt = SpawnPosition();
  const float bonus = FurnitureBonus();
  std::vector<Customer*> members;
  nlohmann::ordered_json traced = nlohmann::ordered_json::array();
  for (int32_t i = 0; i < numberOfCustomers; ++i) {
    const engine::Template& kind = baseCustomer ? customerList[0]
                                                : customerList[static_cast<size_t>(engine::Random::Range(
                                                      0, static_cast<int>(customerList.size())))];
    engine::GameObject* made = engine::Instantiate(kind, spawnAt);
    Customer* customer = made ? made->GetComponent<Customer>() : nullptr;
    if (!customer) {
      engine::Log::Write("CustomerSpawner: template " + kind.name + " makes no customer");
      if (made) gameObject->world->Destroy(made);
      continue;
    }
    // AddRating divides by handicap times patience, so a smaller handicap rates more kindly: 15
    // seconds left of 30 is a share of 0.5 at handicap 1, but 1.0 at handicap 0.5.
    customer->handicap = handicap;
    customer->patienceIncrease = bonus;
    // Links partners in a ring. For a pair, the first pass links nothing; the second points member
    // 0 at member 1 and member 1 back at member 0. A single customer keeps no partner.
    if (numberOfCustomers != 1) {
      if (!members.empty()) members.back()->SetGroupedCustomer(customer);
      if (i == numberOfCustomers - 1 && !members.empty()) customer->SetGroupedCustomer(members.front());
    }
    customer->AssignCustomerGroup(group);
    customer->SetSeatIndex(i);
    customer->SetPosition(spawnAt);
    group->AssignCustomer(customer);
    members.push_back(customer);
    traced.push_back({{"customer", made->Serial()}, {"kind", customer->kind}, {"max_tip", customer->maxTip}});
  }

  // The group must be in the queue before the places are assigned, or it would keep the spawn
  // point as its position.
  customerGroupQueue.Enqueue(group);
  UpdateQueuePositions();
  GameTrace::Emit("group",
                  {{"group", groupObject->Serial()}, {"size", numberOfCustomers}, {"members", traced}});
  return group;
}

void CustomerSpawner::RingBell() {
  if (audioManager) audioManager->PlayRepeatingSound("EntranceBell");
  if (bellAnimator) bellAnimator->SetTrigger("RingBell");
}

engine::Vector3 CustomerSpawner::SpawnPosition() const {
  return spawnPosition ? spawnPosition->transform.Position() : engine::Vector3{};
}

// ---- the line ----

int32_t CustomerSpawner::CustomerQueueCount() const {
  int32_t waiting = 0;
  // Counts only groups that still exist, so the result can be lower than the queue's own count
  // until DropGoneGroups has run.
  for (const engine::Ref<CustomerGroup>& group : customerGroupQueue.ToList()) waiting += group ? 1 : 0;
  return waiting;
}

void CustomerSpawner::DropGoneGroups() {
  // Goes from back to front so that a removal doesn't shift entries still to be checked.
  for (int32_t k = customerGroupQueue.Count() - 1; k >= 0; --k) {
    if (!*customerGroupQueue.At(k)) customerGroupQueue.Remove(k);
  }
}

int32_t CustomerSpawner::QueuePosition(const CustomerGroup* customerGroup) const {
  // By identity: the places the groups were last sent to lag the line for a second after every
  // seating, so comparing positions would name the wrong group.
  const auto& line = customerGroupQueue.ToList();
  for (size_t k = 0; k < line.size(); ++k) {
    if (customerGroup && line[k].Get() == customerGroup) return static_cast<int32_t>(k);
  }
  return -1;
}

void CustomerSpawner::AssignQueuePositions() {
  const auto& line = customerGroupQueue.ToList();
  // Only writes the places; nobody walks until MoveCustomers reads them. Groups beyond the last
  // place keep their former position.
  for (size_t k = 0; k < line.size() && k < linePositions.size(); ++k) {
    CustomerGroup* group = line[k].Get();
    const engine::GameObject* place = linePositions[k].Get();
    if (group && place) group->position = place->transform.Position();
  }
}

void CustomerSpawner::UpdateQueuePositions() {
  AssignQueuePositions();
  // A walk still under way is replaced by one that starts again from the front, so two walks never
  // send groups out at the same time.
  if (updateQueuePositions) StopRoutine(updateQueuePositions);
  updateQueuePositions = StartRoutine(MoveToAssignedPositions());
}

engine::Routine CustomerSpawner::MoveToAssignedPositions() {
  // Members made this frame must first leave QUEUEENTER, or the arrangement would skip them.
  co_await engine::NextFrame{};
  if (customerGroupQueue.Count() == 0) co_return;
  // The count is read again on each pass because the line can change during the waits. Three
  // groups set off at 0, 0.25 and 0.5 seconds after the first.
  for (int32_t k = 0; k < customerGroupQueue.Count(); ++k) {
    if (CustomerGroup* group = customerGroupQueue.At(k)->Get()) group->MoveCustomers();
    co_await engine::WaitForSeconds{kLineWalkInterval};
  }
}

void CustomerSpawner::RemoveAtIndex(int32_t index) {
  // An index outside the line, such as the -1 from QueuePosition, removes nothing and ends in the
  // log line.
  std::optional<engine::Ref<CustomerGroup>> removed = customerGroupQueue.Remove(index);
  if (!removed) {
    engine::Log::Write("Customer Queue index out of bounds!");
    return;
  }
  if (CustomerGroup* group = removed->Get()) gameObject->world->Destroy(group->gameObject);
  UpdateQueuePositions();
}

void CustomerSpawner::SendAway(CustomerGroup* group) {
  if (!group) return;
  for (const engine::Ref<Customer>& member : group->CustomerList()) {
    if (member) member->SetState(CustomerState::LEAVING);
  }
}

void CustomerSpawner::RemoveCustomerGroup(CustomerGroup* _customerGroup) {
  DropGoneGroups();
  const int32_t index = QueuePosition(_customerGroup);
  // Members are sent off before RemoveAtIndex, which destroys the group that holds their list. A
  // group no longer in the line still has its members sent away, but the line stays as it is.
  SendAway(_customerGroup);
  RemoveAtIndex(index);
}

// ---- seating and closing ----

void CustomerSpawner::DequeueCustomerGroup(Table* table) {
  // Dropping dead entries first guarantees that the front group exists, which is why it is used
  // below without a null check.
  DropGoneGroups();
  if (!table || customerGroupQueue.Count() == 0) {
    engine::Log::Write(table ? "CustomerSpawner: no group waiting to be seated"
                             : "CustomerSpawner: no table to seat the group at");
    return;
  }
  const engine::Ref<CustomerGroup> group = *customerGroupQueue.Dequeue();
  // The table learns of all members now, while the members receive the table one by one through
  // AssignTable.
  for (const engine::Ref<Customer>& member : group->CustomerList()) {
    if (member) table->AddCustomer(member.Get());
  }
  GameTrace::Emit("seat", {{"group", group->gameObject->Serial()}, {"table", table->gameObject->Serial()}});
  // Every seating gets its own routine: stopping an earlier one would leave its group behind.
  delayDequeueCustomerGroup = StartRoutine(DelayDequeueCustomerGroup(group, table));
}

engine::Routine CustomerSpawner::DelayDequeueCustomerGroup(engine::Ref<CustomerGroup> customerGroup,
                                                           engine::Ref<Table> table) {
  if (customerGroup && table) customerGroup->AssignTable(table.Get());
  // The group must outlive its staggered hand-over: a pair gets the table at 0 and 0.5 seconds,
  // inside this one-second delay. A larger group or longer seating interval would need a longer
  // delay.
  co_await engine::WaitForSeconds{kSeatingDelay};
  if (customerGroup) gameObject->world->Destroy(customerGroup->gameObject);
  UpdateQueuePositions();
}

void CustomerSpawner::DequeueCustomerGroup() {
  DropGoneGroups();
  // Takes exactly one entry per call, so the closing loop terminates. Places aren't reassigned,
  // since the groups behind are about to leave too.
  std::optional<engine::Ref<CustomerGroup>> front = customerGroupQueue.Dequeue();
  if (!front) {
    engine::Log::Write("CustomerSpawner: no group waiting to be sent away");
    return;
  }
  if (CustomerGroup* group = front->Get()) {
    SendAway(group);
    gameObject->world->Destroy(group->gameObject);
  }
}

}  // namespace cafe
