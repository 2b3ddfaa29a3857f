/*
 * Gathers where things stand in the café into one JSON record and emits it to the game trace as
 * "layout". Each part comes from its own scene singleton, and a missing one does not stop the
 * rest: "tables" and "counter" are then empty arrays, while "bin" and "door" are left out. The
 * waiter's start is a constant, so it is written in every record.
 */
#include "game/scenes/LayoutTrace.h"

#include "engine/core/GameObject.h"
#include "game/customers/CustomerSpawner.h"
#include "game/trace/GameTrace.h"
#include "game/day/LevelManager.h"
#include "game/scenes/SceneKit.h"
#include "game/service/OrderManager.h"
#include "game/service/Player.h"
#include "game/service/Table.h"
#include "game/service/TicketSpawner.h"

namespace cafe {
namespace {

// Drops z: a point becomes the two-number array [x, y].
nlohmann::ordered_json Point(engine::Vector3 p) {
  return {p.x, p.y};
}

}  // namespace

void LayoutTrace::Start() {
  // With no trace open, nothing below is collected.
  if (!GameTrace::IsOpen()) return;
  nlohmann::ordered_json tables = nlohmann::ordered_json::array();
  if (const LevelManager* day = LevelManager::Instance.Get()) {
    for (const auto& ref : day->tableList) {
      const Table* table = ref.Get();
      if (!table) continue;
      nlohmann::ordered_json seats = nlohmann::ordered_json::array();
      // Children 0 and 1 are the left and right chair (TableChild), so the seats come out in that
      // order.
      for (int seat = 0; seat < 2; ++seat) {
        if (engine::GameObject* chair = ChildObject(*table->gameObject, seat)) {
          seats.push_back(Point(chair->transform.Position()));
        }
      }
      tables.push_back({{"id", table->gameObject->Serial()},
                        {"at", Point(table->transform->Position())},
                        {"seats", seats}});
    }
  }
  nlohmann::ordered_json slots = nlohmann::ordered_json::array();
  if (const OrderManager* kitchen = OrderManager::Instance.Get()) {
    for (const auto& slot : kitchen->orderPositions) {
      if (const engine::GameObject* place = slot.Get()) slots.push_back(Point(place->transform.Position()));
    }
  }
  // Pairs led by a string make nlohmann build an object here, not an array, and ordered_json keeps
  // the keys in the order written.
  nlohmann::ordered_json fields = {{"tables", tables}, {"counter", slots}};
  if (const TicketSpawner* rail = TicketSpawner::Instance.Get()) {
    if (const engine::GameObject* bin = rail->trashCan.Get())
      fields["bin"] = Point(bin->transform.Position());
  }
  if (const CustomerSpawner* door = CustomerSpawner::Instance.Get())
    fields["door"] = Point(door->SpawnPosition());
  fields["waiter"] = Point(Player::kStartPosition);
  GameTrace::Emit("layout", fields);
}

}  // namespace cafe
