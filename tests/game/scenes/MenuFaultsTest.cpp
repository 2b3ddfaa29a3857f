// The title screen and the shop played by taps on what a player's settings file can hold: the
// savings spent on one page of the shop are what the other page offers, every purchase is on the
// disk at once, and stored choices out of range read as the first.
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/UiElement.h"
#include "engine/ui/UiImage.h"
#include "game/art/Art.h"
#include "game/scenes/ShopPrices.h"
#include "tests/game/scenes/PlayedDayFixture.h"

namespace cafe::testing {
namespace {

struct MenuFaultsTest : PlayedDayFixture {
  void SetUp() override {
    PlayedDayFixture::SetUp();
    for (int scene = 1; scene <= 3; ++scene) StandIn(scene);
  }
  // A tap where a widget was drawn, shown or not.
  void TapWhere(const engine::ScreenRect& r) {
    engine::Input::InjectTap({r.x + r.w / 2, r.y + r.h / 2});
    driver->Step(2);
  }
};

// Savings that cover café 2 and half of the first café's first furniture set: the set bought,
// back on the list the café's buy button is gone, and a tap where it stood buys nothing.
TEST_F(MenuFaultsTest, SavingsSpentOnTheUpgradePageAreWhatTheCafeListOffers) {
  const int cafe2 = kCafePrices[0], furniture1 = kFurniturePrices[1];
  const int shortBy = furniture1 / 2;
  static_assert(kFurniturePrices[1] >= 2, "the savings must be short of the café after the purchase");
  settings->SetInt("OverallScore0", cafe2 + furniture1 - shortBy);
  Open(5);
  ASSERT_TRUE(Shown("Café 2/Buy"));
  const engine::ScreenRect buy = Get("Café 2/Buy").GetComponent<engine::UiElement>()->Rect();
  Tap("Café 1");
  Tap("Furniture 1/Buy");
  ASSERT_EQ(settings->GetInt("OverallScore0"), cafe2 - shortBy);
  Tap("Upgrade Page/Back");
  ASSERT_TRUE(Shown("Cafe List"));
  EXPECT_EQ(TextOf("Cafe List/Savings/Balance"), std::to_string(cafe2 - shortBy));
  EXPECT_FALSE(Shown("Café 2/Buy"));
  EXPECT_EQ(TextOf("Café 2/Short"), "$" + std::to_string(shortBy) + " more to go");

  TapWhere(buy);
  EXPECT_EQ(settings->GetInt("OverallScore0"), cafe2 - shortBy);
  EXPECT_EQ(settings->GetInt("CafeUnlocks0"), 0);
  EXPECT_TRUE(Shown("Café 2/Padlock"));
}

// With the settings in their file, each purchase is there at once, before any scene change: the
// program killed in the shop keeps what was bought and paid.
TEST_F(MenuFaultsTest, EveryPurchaseIsOnTheDiskAtOnce) {
  UseSettingsFile();
  engine::Settings::Current().SetInt("OverallScore0", 1000);
  engine::Settings::Current().Flush();
  Open(5);
  Tap("Café 2/Buy");
  EXPECT_EQ(OnDisk("OverallScore0"), 1000 - kCafePrices[0]);
  EXPECT_EQ(OnDisk("CafeUnlocks0"), 1);

  Tap("Café 2");
  Tap("Furniture 1/Buy");
  EXPECT_EQ(OnDisk("OverallScore0"), 1000 - kCafePrices[0] - kFurniturePrices[4]);
  EXPECT_EQ(OnDisk("Cafe2FurnitureCount0"), 1);
  EXPECT_EQ(OnDisk("Cafe2Furniture0"), 1);
  Tap("Furniture 0/Equip");
  EXPECT_EQ(Stored("Cafe2Furniture0"), 0);
}

// A hand-edited file: a waiter that does not exist shows the first one (and the background by
// the number's parity, negative numbers too); the number stays in the file until a new game.
TEST_F(MenuFaultsTest, AStoredWaiterOutOfRangeShowsTheFirst) {
  struct Case {
    int character;
    const char* background;
  };
  for (const Case c : {Case{99, "ui/title/1"}, Case{-1, "ui/title/1"}, Case{-2, "ui/title/0"}}) {
    SCOPED_TRACE(c.character);
    engine::Log::Clear();
    settings->SetInt("DayNumber0", 3);
    settings->SetInt("Character0", c.character);
    Open(0);
    EXPECT_EQ(Get("Title Background").GetComponent<engine::UiImage>()->sprite.get(),
              Art::Get(c.background).get());
    Tap("Main Page/New Game");
    EXPECT_EQ(Get("Character Page/Panel/Portrait").GetComponent<engine::UiImage>()->sprite.get(),
              Art::Get("waiter/0/portrait").get());
    EXPECT_EQ(Logged("Stored character " + std::to_string(c.character) + " is out of range"), 1);
    EXPECT_EQ(settings->GetInt("Character0"), c.character);
  }
}

// The shop on stored counts out of range: no café bought, and a café's page with its first
// furniture owned and in use and the next one on offer.
TEST_F(MenuFaultsTest, StoredShopCountsOutOfRangeReadAsNothingBought) {
  settings->SetInt("OverallScore0", 1000);
  settings->SetInt("CafeUnlocks0", 7);
  settings->SetInt("Cafe1FurnitureCount0", 9);
  settings->SetInt("Cafe1Furniture0", -2);
  settings->SetInt("Cafe1SkateCount0", -1);
  settings->SetInt("Cafe1Skates0", 5);
  Open(5);
  EXPECT_TRUE(Shown("Café 2/Padlock"));
  EXPECT_TRUE(Shown("Café 2/Buy"));
  EXPECT_FALSE(Shown("Café 3/Buy"));

  Tap("Café 1");
  for (const char* shelf : {"Furniture", "Skates"}) {
    SCOPED_TRACE(shelf);
    const std::string s = shelf;
    EXPECT_TRUE(Shown(s + " 0/Equipped")) << "the first is owned and in use";
    EXPECT_TRUE(Shown(s + " 1/Buy"));
    EXPECT_FALSE(Shown(s + " 1/Equip"));
    EXPECT_TRUE(Shown(s + " 2/Padlock"));
    EXPECT_FALSE(Shown(s + " 2/Buy"));
  }
  EXPECT_EQ(settings->GetInt("CafeUnlocks0"), 7);
  EXPECT_EQ(settings->GetInt("Cafe1FurnitureCount0"), 9);
  EXPECT_EQ(settings->GetInt("Cafe1Furniture0"), -2);
}

}  // namespace
}  // namespace cafe::testing
