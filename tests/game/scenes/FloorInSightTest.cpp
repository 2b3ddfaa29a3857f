// What a player must read or tap on the café floor stays in sight, in every café, on a desktop and
// on a phone: the waiter sent to a table stands clear of the cats sitting there, their bubbles,
// their dishes and the money on the table; the bell over the door stays clear of the cat at the
// front of the line and its patience meter.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "game/customers/Customer.h"
#include "game/customers/CustomerSpawner.h"
#include "game/navigation/Unit.h"
#include "game/scenes/SceneKit.h"
#include "game/service/Money.h"
#include "game/service/Player.h"
#include "game/service/Table.h"
#include "tests/game/scenes/CafeSceneFixture.h"

namespace cafe::testing {
namespace {

// The rectangle an object's picture covers on the floor, in world units.
struct Box {
  engine::Vector2 low, high;
  bool Overlaps(const Box& other) const {
    return low.x < other.high.x && other.low.x < high.x && low.y < other.high.y && other.low.y < high.y;
  }
};

std::ostream& operator<<(std::ostream& out, const Box& box) {
  return out << "(" << box.low.x << ", " << box.low.y << ")-(" << box.high.x << ", " << box.high.y << ")";
}

// Whether a tap anywhere on `box` would land on `object` (its own collider or its parent's).
bool TakesTapsUnder(const engine::GameObject& object, const Box& box) {
  const auto* collider = object.GetComponent<engine::Collider2D>();
  if (!collider) {
    ADD_FAILURE() << object.name << " takes no taps";
    return false;
  }
  constexpr float kStep = 0.25f;
  for (float x = box.low.x; x <= box.high.x; x += kStep)
    for (float y = box.low.y; y <= box.high.y; y += kStep)
      if (collider->OverlapPoint({x, y})) return true;
  return false;
}

Box PictureBox(const engine::GameObject& object) {
  const auto* picture = object.GetComponent<engine::SpriteRenderer>();
  if (!picture || !picture->sprite) {
    ADD_FAILURE() << object.name << " has no picture";
    return {};
  }
  const engine::Vector2 size = picture->WorldSize();
  const engine::Vector3 at = object.transform.Position();
  const engine::Vector3 scale = object.transform.LossyScale();
  // The pivot's share of the picture lies left of (below) the object's place, mirrored with it.
  const float left = (scale.x < 0 ? 1 - picture->sprite->pivot.x : picture->sprite->pivot.x) * size.x;
  const float below = (scale.y < 0 ? 1 - picture->sprite->pivot.y : picture->sprite->pivot.y) * size.y;
  return {{at.x - left, at.y - below}, {at.x - left + size.x, at.y - below + size.y}};
}

// The rectangle of the opaque part of an object's picture (its pixels of 10 % opacity or more,
// those the hit test takes), in world units.
Box OpaqueBox(const engine::GameObject& object) {
  const Box whole = PictureBox(object);
  const auto* picture = object.GetComponent<engine::SpriteRenderer>();
  engine::Image scratch;
  const engine::Image& pixels = picture->sprite->Pixels(scratch);
  int left = pixels.width, right = -1, top = pixels.height, bottom = -1;
  for (int y = 0; y < pixels.height; ++y)
    for (int x = 0; x < pixels.width; ++x)
      if (pixels.Pixel(x, y)[3] >= 26) {
        left = std::min(left, x);
        right = std::max(right, x + 1);
        top = std::min(top, y);
        bottom = std::max(bottom, y + 1);
      }
  if (right < 0) return {whole.low, whole.low};
  const float wide = (whole.high.x - whole.low.x) / static_cast<float>(pixels.width);
  const float tall = (whole.high.y - whole.low.y) / static_cast<float>(pixels.height);
  const bool mirrored = object.transform.LossyScale().x < 0;
  const float from = mirrored ? static_cast<float>(pixels.width - right) : static_cast<float>(left);
  const float to = mirrored ? static_cast<float>(pixels.width - left) : static_cast<float>(right);
  return {{whole.low.x + from * wide, whole.high.y - static_cast<float>(bottom) * tall},
          {whole.low.x + to * wide, whole.high.y - static_cast<float>(top) * tall}};
}

struct Screen {
  int width, height;
};
constexpr Screen kScreens[] = {{1280, 720}, {640, 360}};

struct FloorInSightTest : CafeSceneFixture {
  void OpenOn(int cafe, Screen screen) {
    GameTrace::CaptureInMemory();
    engine::Camera::SetScreenSize(screen.width, screen.height);
    OpenCafe(cafe, 2);  // no tutorial: nobody comes in before the first group's wait
  }
  // A cat of the café's first kind standing at `at`, facing right or (mirrored) left.
  static engine::GameObject* CatAt(engine::Vector3 at, bool facingLeft) {
    engine::GameObject* cat = engine::Instantiate(CustomerSpawner::Instance->customerList.front(), at);
    if (facingLeft) cat->transform.localScale.x = -1;
    return cat;
  }
};

TEST_F(FloorInSightTest, TheWaiterAtATableHidesNothingOnIt) {
  for (int cafe = 0; cafe < 3; ++cafe) {
    for (const Screen screen : kScreens) {
      SCOPED_TRACE("café " + std::to_string(cafe + 1) + " at " + std::to_string(screen.width));
      OpenOn(cafe, screen);
      const std::vector<engine::Ref<Table>> tables = LevelManager::Instance->tableList;
      for (size_t t = 0; t < tables.size(); ++t) {
        SCOPED_TRACE("table " + std::to_string(t));
        Table& table = *tables[t];
        // The waiter is sent by a tap on the money a cat left, and collects it from where he stops.
        const size_t collected = Events("collect").size();
        table.filled = true;  // as the cat left it: the money, not a free seat, takes the tap
        table.AddPayment(5, 3, 2);
        Step(1);
        ASSERT_EQ(table.payments.size(), 1u);
        const Box money = PictureBox(*table.payments.front()->gameObject);
        Tap((money.low + money.high) * 0.5f);
        const Player* waiter = Player::Instance.Get();
        ASSERT_TRUE(StepUntil([&] { return !waiter->unit->followingPath; }, 10)) << "the waiter never stopped";
        Step(1);
        ASSERT_EQ(Events("collect").size(), collected + 1) << "the waiter stopped out of the table's reach";
        const engine::GameObject& body = *LevelManager::Instance->player;
        const Box him = OpaqueBox(body);

        // Everything the player may tap there: a cat on each chair facing either way, its
        // bubble, and money at every place.
        std::vector<engine::GameObject*> there;
        for (int chair : {TableChild::kLeftChair, TableChild::kRightChair}) {
          const engine::Vector3 seat = ChildObject(*table.gameObject, chair)->transform.GetChild(0)->Position();
          for (bool facingLeft : {false, true}) {
            engine::GameObject* cat = CatAt(seat, facingLeft);
            there.push_back(cat);
            there.push_back(ChildObject(*cat, CustomerChild::kThoughtBubble));
          }
        }
        for (int place : {TableChild::kSeatPlace0, TableChild::kSeatPlace1, TableChild::kSeatPlace1 + 1})
          there.push_back(engine::Instantiate(table.moneyTemplate,
                                              ChildObject(*table.gameObject, place)->transform.Position()));
        for (const engine::GameObject* object : there)
          EXPECT_FALSE(TakesTapsUnder(*object, him)) << "the waiter " << him << " stands over " << object->name;
        // Nor over the amount that shows for a moment where money was collected.
        std::vector<engine::GameObject*> amounts;
        for (const engine::GameObject* object : there)
          if (const auto* money = object->GetComponent<Money>())
            amounts.push_back(engine::Instantiate(money->collectEffect, object->transform.Position()));
        for (engine::GameObject* amount : amounts) {
          EXPECT_FALSE(him.Overlaps(OpaqueBox(*amount))) << "the waiter " << him << " stands over the amount paid";
          there.push_back(amount);
        }
        for (engine::GameObject* object : there) engine::World::Current().Destroy(object->transform.Root()->gameObject);
        Step(1);
      }
    }
  }
}

TEST_F(FloorInSightTest, TheDoorBellStaysClearOfTheCatAtTheFrontOfTheLine) {
  for (int cafe = 0; cafe < 3; ++cafe) {
    for (const Screen screen : kScreens) {
      SCOPED_TRACE("café " + std::to_string(cafe + 1) + " at " + std::to_string(screen.width));
      OpenOn(cafe, screen);
      // The day's first cat walks in and takes its place at the front of the line (a group's
      // first member stands on the door's side of the place).
      engine::Ref<Customer> front;
      ASSERT_TRUE(StepUntil(
          [&] {
            front = engine::World::Current().FindObjectOfType<Customer>();
            return front && front->state == CustomerState::QUEUEWAITING && !front->unit->followingPath;
          },
          10))
          << "nobody came to the front of the line";
      const engine::GameObject* bell = engine::World::Current().Find("Entrance Bell");
      ASSERT_NE(bell, nullptr);
      const Box ringing = PictureBox(*bell);
      for (int part : {CustomerChild::kStandardRig, CustomerChild::kHiddenWhenEating}) {
        const engine::GameObject* shown = ChildObject(*front->gameObject, part);
        EXPECT_FALSE(ringing.Overlaps(PictureBox(*shown)))
            << "the bell " << ringing << " sits on " << shown->name << " " << PictureBox(*shown);
      }
    }
  }
}

}  // namespace
}  // namespace cafe::testing
