// The café on a phone held sideways (640 x 360 points): every bubble, the dish in it, every
// patience meter, every dish on the counter and all money is at least 24 pixels across, as the
// templates make them; on a desktop window they keep their desktop size.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/core/Template.h"
#include "engine/render/Camera.h"
#include "game/customers/CustomerSpawner.h"
#include "game/presentation/PhoneSize.h"
#include "game/service/OrderManager.h"
#include "game/service/Table.h"
#include "game/scenes/SceneKit.h"
#include "tests/game/scenes/CafeSceneFixture.h"

namespace cafe::testing {
namespace {

struct PhoneSizeTest : CafeSceneFixture {
  // The larger side of an object's picture on the screen, in pixels.
  static float Pixels(const engine::GameObject& object, float extraScale = 1) {
    const engine::SpriteRenderer* sprite = object.GetComponent<engine::SpriteRenderer>();
    if (!sprite) return 0;
    const engine::Vector2 size = sprite->WorldSize();
    return std::max(size.x, size.y) * extraScale * engine::Camera::Main()->PixelsPerUnit();
  }
  struct Sizes {
    float bubble, bubbleDish, meter, counterDish, money;
  };
  static Sizes Measure() {
    engine::GameObject* cat =
        engine::Instantiate(CustomerSpawner::Instance->customerList.front(), {90, 40, 0});
    engine::GameObject* dish = engine::Instantiate(OrderManager::Instance->Menu.front(), {30, 71, 0});
    engine::GameObject* money =
        engine::Instantiate(LevelManager::Instance->tableList.front()->moneyTemplate, {54, 47, 0});
    // The dish in a bubble is the same dish, scaled by the kitchen to its bubble.
    const float inBubble = OrderManager::kBubbleScale * PhoneSize::Scale() / dish->transform.localScale.x;
    return {Pixels(*ChildObject(*cat, CustomerChild::kThoughtBubble)), Pixels(*dish, inBubble),
            Pixels(*ChildObject(*cat, CustomerChild::kHiddenWhenEating)), Pixels(*dish), Pixels(*money)};
  }
};

TEST_F(PhoneSizeTest, WhatAPlayerReadsAndTapsIsAtLeast24PixelsOnAPhone) {
  engine::Camera::SetScreenSize(640, 360);
  OpenCafe(0, 2);
  ASSERT_GT(PhoneSize::Scale(), 1);
  const Sizes phone = Measure();
  const struct {
    const char* what;
    float pixels;
  } cases[] = {{"bubble", phone.bubble},
               {"dish in a bubble", phone.bubbleDish},
               {"patience meter", phone.meter},
               {"dish on the counter", phone.counterDish},
               {"money", phone.money}};
  for (const auto& c : cases) EXPECT_GE(c.pixels, 24) << c.what;
}

TEST_F(PhoneSizeTest, ADesktopWindowKeepsTheDesktopSizes) {
  OpenCafe(0, 2);  // 1280 x 720
  EXPECT_EQ(PhoneSize::Scale(), 1);
  const Sizes desktop = Measure();
  engine::Camera::SetScreenSize(640, 360);
  const Sizes phone = Measure();
  // Half the pixels per unit on the smaller screen, times the phone's scale.
  EXPECT_NEAR(phone.counterDish, desktop.counterDish / 2 * PhoneSize::kScale, 0.5);
  EXPECT_NEAR(phone.money, desktop.money / 2 * PhoneSize::kScale, 0.5);
  EXPECT_NEAR(phone.bubble, desktop.bubble / 2 * PhoneSize::kScale, 0.5);
}

}  // namespace
}  // namespace cafe::testing
