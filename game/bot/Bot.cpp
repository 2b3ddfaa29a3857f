#include "game/bot/Bot.h"

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Input.h"
#include "game/customers/Customer.h"
#include "game/customers/CustomerSpawner.h"
#include "game/day/LevelManager.h"
#include "game/navigation/Unit.h"
#include "game/progression/PauseBehavior.h"
#include "game/service/FoodItem.h"
#include "game/service/Money.h"
#include "game/service/Player.h"
#include "game/service/Table.h"
#include "game/service/TrashCan.h"

namespace cafe {
namespace {

engine::Vector2 Flat(engine::Vector3 p) {
  return {p.x, p.y};
}

// Where a cat is tapped: its body, a little above its feet.
engine::Vector2 CatPoint(const Customer& c) {
  return Flat(c.transform->Position()) + engine::Vector2{0, 6};
}

bool Holds(const Player& waiter, int dish) {
  const std::vector<engine::GameObject*> carried = waiter.ReturnItem();
  return std::any_of(carried.begin(), carried.end(), [dish](engine::GameObject* o) {
    const auto* food = o->GetComponent<FoodItem>();
    return food && food->id == dish;
  });
}

}  // namespace

float Bot::ReactionSeconds() const {
  // A first-time player taps about once a second and a half; an expert three times a second.
  return 1.5f - 1.15f * std::clamp(skill, 0.0f, 1.0f);
}

std::optional<engine::Vector2> Bot::ChooseTap() const {
  LevelManager* day = LevelManager::Instance.Get();
  Player* waiter = Player::Instance.Get();
  if (!day || !waiter || PauseBehavior::isPaused) return std::nullopt;
  std::vector<Customer*> cats;
  for (const auto& ref : day->customersList) {
    if (Customer* c = ref.Get()) cats.push_back(c);
  }

  // Money first: it frees the table for the next group.
  for (const auto& ref : day->tableList) {
    Table* table = ref.Get();
    if (!table) continue;
    for (const auto& money : table->payments) {
      if (const Money* m = money.Get()) return Flat(m->transform->Position());
    }
  }
  // A carried dish to the cat waiting for it.
  const std::vector<engine::GameObject*> carried = waiter->ReturnItem();
  for (engine::GameObject* dish : carried) {
    const auto* food = dish->GetComponent<FoodItem>();
    if (!food) continue;
    for (Customer* c : cats) {
      if (c->state == CustomerState::ORDEREDWAITING && c->orderID == food->id) return CatPoint(*c);
    }
  }
  // A dish on the counter that a waiting cat wants and no carried dish covers.
  if (waiter->currentHold < waiter->maxHold) {
    for (const auto& ref : day->foodItemList) {
      const FoodItem* food = ref.Get();
      if (!food || !food->Selectable || Holds(*waiter, food->id)) continue;
      const bool wanted = std::any_of(cats.begin(), cats.end(), [food](const Customer* c) {
        return c->state == CustomerState::ORDEREDWAITING && c->orderID == food->id;
      });
      if (wanted) return Flat(food->transform->Position());
    }
  }
  // A waving cat's order.
  for (Customer* c : cats) {
    if (c->state == CustomerState::WAVING) return CatPoint(*c);
  }
  // The front group to a free table.
  const CustomerSpawner* door = CustomerSpawner::Instance.Get();
  if (door && door->CustomerQueueCount() > 0) {
    for (const auto& ref : day->tableList) {
      if (const Table* table = ref.Get(); table && !table->filled)
        return Flat(table->transform->Position()) + engine::Vector2{0, 5};
    }
  }
  // Both hands full of dishes nobody waits for: into the bin.
  if (waiter->currentHold >= waiter->maxHold) {
    if (const auto* bin = engine::World::Current().FindObjectOfType<TrashCan>()) {
      return Flat(bin->transform->Position()) + engine::Vector2{0, 3};
    }
  }
  return std::nullopt;
}

void Bot::Update() {
  if (engine::Time::time < nextTapAt_) return;
  // One errand at a time, as a person would: no new tap while the waiter is still on its way.
  if (const Player* waiter = Player::Instance.Get(); waiter && waiter->unit && waiter->unit->followingPath)
    return;
  if (const auto target = ChooseTap()) {
    Tap(*target);
    nextTapAt_ = engine::Time::time + ReactionSeconds();
  }
}

void Bot::Tap(engine::Vector2 world) {
  const engine::Camera* camera = engine::Camera::Main();
  if (!camera) return;
  const engine::Vector3 screen = camera->WorldToScreenPoint({world.x, world.y, 0});
  engine::Input::InjectTap({screen.x, screen.y});
  ++taps_;
}

}  // namespace cafe
