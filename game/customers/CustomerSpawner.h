// The café's door: one per café scene. While the café is open it makes a group of one or two
// customers every `spawnRate` seconds while the waiting line has a free place, rings the entrance
// bell for each, and keeps the line in order: every change sends the groups to their places
// front to back. It seats the front group at a table the player taps, sends a group away when a
// member runs out of patience, and sends the whole line away at closing. On a slot's first day it
// first plays the tutorial's single starter customer. The line's places are the spawner object's
// children 1..n (child 0 is not a place).
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneSingleton.h"
#include "engine/core/Template.h"
#include "game/navigation/EnhancedQueue.h"

namespace cafe {

class AudioManager;
class CustomerGroup;
class DayLedger;
class SceneManagement;
class Table;

class CustomerSpawner : public engine::SceneSingleton<CustomerSpawner> {
 public:
  static constexpr int executionOrder = -400;
  static constexpr float kClosingTime = 1.5f;        // seconds of opening time left when spawning stops
  static constexpr float kLineWalkInterval = 0.25f;  // seconds between groups walking up the line
  static constexpr float kSeatingDelay = 1;          // seconds a seated group stays before it is removed

  // lifecycle
  void Awake() override;  // registers as Instance
  void Start() override;  // reads the slot, finds the line places, starts the creation loop

  // called by the tap dispatcher, the customers and the groups
  void DequeueCustomerGroup(Table* table);                  // seat the front group at the table
  void DequeueCustomerGroup();                              // send the front group away (closing)
  void RemoveCustomerGroup(CustomerGroup* _customerGroup);  // send a waiting group away
  int32_t CustomerQueueCount() const;                       // groups in the line
  engine::Vector3 SpawnPosition() const;                    // where new customers appear; origin when unset
  int32_t CustomerCount() const { return customerCount; }

  // the stored slot
  int32_t slot = 0;
  int32_t dayNumber = 0;
  int32_t currCafe = 0;
  engine::Ref<SceneManagement> sceneManagement;
  engine::Ref<DayLedger> levelManager;
  engine::Ref<AudioManager> audioManager;

  // scene data and the line
  std::vector<engine::Template> customerList;                  // customer kinds; entry 0 is the starter
  int32_t customerCount = 0;                                   // customers made (reset by the starter logic)
  engine::Ref<engine::GameObject> spawnPosition;               // where new customers appear
  std::vector<engine::Ref<engine::GameObject>> linePositions;  // children 1..n, front first
  EnhancedQueue<engine::Ref<CustomerGroup>> customerGroupQueue;  // the waiting line, front first
  float handicap = 1;                // rating factor for every new customer (the retry handicap)
  float spawnRate = 10;              // seconds between spawn attempts (the day's difficulty row)
  float groupProbability = 25;       // percent chance that a new group is a pair
  int32_t currFurnitureUpgrade = 0;  // the café's furniture count
  std::vector<float> furniturePatienceIncreases = {0, 5, 10, 15};  // bonus seconds by furniture count
  engine::Ref<engine::Animator> bellAnimator;                      // the entrance bell ("RingBell")

  // routines
  engine::RoutineHandle delayDequeueCustomerGroup;  // the newest seating; older ones run on
  engine::RoutineHandle updateQueuePositions;       // the line walk
  engine::RoutineHandle timer;                      // the spawn interval; empty when none runs

 private:
  // making customers
  engine::Routine CustomerCreationLoop();
  engine::Routine Timer(float time);
  CustomerGroup* CreateCustomerGroup(int32_t numberOfCustomers, bool baseCustomer);
  void RingBell();
  bool StarterWanted() const;    // the tutorial's starter customer is still wanted
  float TimeOpen() const;        // the level manager's opening time left; 0 without one
  float FurnitureBonus() const;  // patience bonus of the café's furniture count

  // the line
  int32_t QueuePosition(const CustomerGroup* customerGroup) const;  // by identity; -1 when absent
  void AssignQueuePositions();
  void UpdateQueuePositions();
  engine::Routine MoveToAssignedPositions();
  void RemoveAtIndex(int32_t index);
  void DropGoneGroups();  // groups whose object was removed leave the line
  engine::Routine DelayDequeueCustomerGroup(engine::Ref<CustomerGroup> customerGroup,
                                            engine::Ref<Table> table);
  static void SendAway(CustomerGroup* group);  // every member to LEAVING
};

}  // namespace cafe
