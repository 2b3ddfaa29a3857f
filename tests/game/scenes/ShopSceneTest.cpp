// The shop played by taps: buying a café and an upgrade and starting the day there, what a locked
// café's card does, the savings spent on one page read on the other, what each option says it
// changes, the stars each café's days have earned on its card, and every button and text big
// enough at 640 x 360.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/UiImage.h"
#include "game/scenes/ShopPrices.h"
#include "tests/game/scenes/MenuSceneFixture.h"

namespace cafe {
namespace {

struct ShopSceneTest : testing::MenuSceneFixture {
  void SetUp() override {
    MenuSceneFixture::SetUp();
    for (int cafe = 1; cafe <= 3; ++cafe) StandIn(cafe);
    StandIn(0);
  }
  int Stored(const std::string& key) const { return settings->GetInt(key, -1); }
};

// The shop's own prices: café 2, café 3, and the first café's and the second's furniture sets.
const int kCafe2 = kCafePrices[0], kCafe3 = kCafePrices[1];
const int kFurniture1 = kFurniturePrices[1], kFurniture2 = kFurniturePrices[2];
const int kCafe2Furniture1 = kFurniturePrices[4];

std::string Dollars(int amount) {
  return "$" + std::to_string(amount);
}

TEST_F(ShopSceneTest, BuyACafeFitItOutAndStartTheDayThere) {
  const int savings = kCafe2 + kCafe3 - 100;  // café 2 and then $100 short of café 3
  settings->SetInt("OverallScore0", savings);
  Open(5);
  EXPECT_EQ(TextOf("Cafe List/Savings/Balance"), std::to_string(savings));
  EXPECT_EQ(TextOf("Café 2/Price"), Dollars(kCafe2));
  ASSERT_TRUE(Shown("Café 2/Buy"));
  EXPECT_FALSE(Shown("Café 3/Buy"));

  Tap("Café 2/Buy");
  const int left = savings - kCafe2;
  EXPECT_EQ(Stored("OverallScore0"), left);
  EXPECT_EQ(Stored("CafeUnlocks0"), 1);
  EXPECT_EQ(TextOf("Cafe List/Savings/Balance"), std::to_string(left));
  EXPECT_FALSE(Shown("Café 2/Padlock"));
  EXPECT_TRUE(Shown("Café 2/Open"));
  EXPECT_EQ(TextOf("Café 3/Short"), "$100 more to go");

  Tap("Café 2");
  ASSERT_TRUE(Shown("Upgrade Page"));
  EXPECT_FALSE(Shown("Cafe List"));
  EXPECT_EQ(TextOf("Upgrade Page/Café"), "Café 2");
  EXPECT_EQ(TextOf("Upgrade Page/Savings/Balance"), std::to_string(left));
  EXPECT_EQ(TextOf("Furniture 1/Price"), Dollars(kCafe2Furniture1));
  Tap("Furniture 1/Buy");
  EXPECT_EQ(Stored("OverallScore0"), left - kCafe2Furniture1);
  EXPECT_EQ(Stored("Cafe2FurnitureCount0"), 1);
  EXPECT_EQ(Stored("Cafe2Furniture0"), 1);
  EXPECT_TRUE(Shown("Furniture 1/Equipped/In Use"));
  Tap("Furniture 0/Equip");
  EXPECT_EQ(Stored("Cafe2Furniture0"), 0);

  Tap("Upgrade Page/Start");
  EXPECT_EQ(Stored("Cafe0"), 1);
  for (int frame = 0; frame < 600 && Scene() != 2; ++frame) driver->Step();
  EXPECT_EQ(Scene(), 2);
}

TEST_F(ShopSceneTest, ALockedCafesCardOpensNothing) {
  settings->SetInt("OverallScore0", 100);
  Open(5);
  EXPECT_FALSE(Get("Café 2").GetComponent<engine::Button>()->interactable);
  Tap("Café 2");
  EXPECT_TRUE(Shown("Cafe List"));
  EXPECT_FALSE(Shown("Upgrade Page"));
  EXPECT_EQ(TextOf("Café 2/Short"), Dollars(kCafe2 - 100) + " more to go");
  EXPECT_FALSE(Shown("Café 2/Buy"));
}

// Savings that cover café 2 with the first café's first furniture set to spare: the café is on
// offer; buying both of the first café's sets leaves less than it costs, and back on the list the
// café's offer is gone and the card says what is missing.
// A locked card is dimmed but hides the list's background, and a café that waits for the one
// before it says so where the other shows its "more to go" line.
TEST_F(ShopSceneTest, ALockedCafesCardIsOpaqueAndSaysWhatItWaitsFor) {
  settings->SetInt("OverallScore0", 100);
  Open(5);
  for (const char* card : {"Café 2", "Café 3"}) {
    SCOPED_TRACE(card);
    const auto* image = Get(card).GetComponent<engine::UiImage>();
    const auto* button = Get(card).GetComponent<engine::Button>();
    ASSERT_FALSE(button->interactable);
    EXPECT_FLOAT_EQ((image->color * button->CurrentTint()).a, 1);
  }
  EXPECT_TRUE(Shown("Café 2/Short"));
  EXPECT_FALSE(Shown("Café 2/Wait"));
  EXPECT_TRUE(Shown("Café 3/Wait"));
  EXPECT_EQ(TextOf("Café 3/Wait"), "Buy Café 2 first");
  EXPECT_FALSE(Shown("Café 3/Short"));

  settings->SetInt("OverallScore0", kCafe2 + 100);
  Open(5);
  Tap("Café 2/Buy");
  EXPECT_FALSE(Shown("Café 3/Wait"));
  EXPECT_EQ(TextOf("Café 3/Short"), Dollars(kCafe3 - 100) + " more to go");
}

TEST_F(ShopSceneTest, MoneySpentOnAnUpgradeIsGoneFromTheCafeList) {
  settings->SetInt("OverallScore0", kCafe2 + kFurniture1);
  Open(5);
  ASSERT_TRUE(Shown("Café 2/Buy"));
  Tap("Café 1");
  Tap("Furniture 1/Buy");
  Tap("Furniture 2/Buy");
  const int left = kCafe2 - kFurniture2;
  EXPECT_EQ(Stored("OverallScore0"), left);
  Tap("Upgrade Page/Back");
  EXPECT_TRUE(Shown("Cafe List"));
  EXPECT_EQ(TextOf("Cafe List/Savings/Balance"), std::to_string(left));
  EXPECT_FALSE(Shown("Café 2/Buy"));
  EXPECT_EQ(TextOf("Café 2/Short"), Dollars(kFurniture2) + " more to go");
}

TEST_F(ShopSceneTest, EachOptionSaysWhatItChanges) {
  Open(5);
  Tap("Café 1");
  EXPECT_EQ(TextOf("Furniture 0/Effect"), "Usual patience");
  EXPECT_EQ(TextOf("Furniture 1/Effect"), "+10 s patience");
  EXPECT_EQ(TextOf("Furniture 2/Effect"), "+22 s patience");
  EXPECT_EQ(TextOf("Skates 0/Effect"), "Usual speed");
  EXPECT_EQ(TextOf("Skates 1/Effect"), "+13% speed");
  EXPECT_EQ(TextOf("Skates 2/Effect"), "+30% speed");
}

TEST_F(ShopSceneTest, TheMainMenuButtonGoesBackToTheTitle) {
  Open(5);
  Tap("Cafe List/Main Menu");
  driver->Step(60);
  EXPECT_EQ(Scene(), 0);
}

// Each card counts its own café's best stars; a café with none shows no badge, and a hand-edited
// value counts as none.
TEST_F(ShopSceneTest, EachCafesCardShowsTheStarsItsDaysEarned) {
  for (const auto& [key, value] : std::map<std::string, int>{{"Cafe1Day1Stars0", 3},
                                                             {"Cafe1Day2Stars0", 2},
                                                             {"Cafe1Day3Stars0", 7},
                                                             {"Cafe2Day1Stars1", 3},
                                                             {"Cafe3Day1Stars0", 1}}) {
    settings->SetInt(key, value);
  }
  settings->SetInt("CafeUnlocks0", 2);
  Open(5);
  ASSERT_TRUE(Shown("Café 1/Stars"));
  EXPECT_EQ(TextOf("Café 1/Stars/Count"), "5");
  EXPECT_FALSE(Shown("Café 2/Stars"));  // its only stars are another slot's
  EXPECT_EQ(TextOf("Café 3/Stars/Count"), "1");
}

TEST_F(ShopSceneTest, EveryButtonAndTextIsBigEnoughOnASmallPhone) {
  settings->SetInt("OverallScore0", 5000);
  Open(5);
  Tap("Café 1");  // fills in the upgrade page's texts
  int measured = 0;
  EXPECT_EQ(TooSmallAt640x360({"Canvas"}, &measured), std::vector<std::string>{});
  EXPECT_GT(measured, 40);
  // Every button's caption reads against its face.
  int labels = 0;
  EXPECT_EQ(LowContrastButtons({"Canvas"}, &labels), std::vector<std::string>{});
  EXPECT_GT(labels, 10);
}

TEST_F(ShopSceneTest, EveryTextKeepsInsideItsCard) {
  for (int day = 1; day <= 40; ++day) settings->SetInt("Cafe1Day" + std::to_string(day) + "Stars0", 3);
  for (int savings : {0, 5000}) {  // with and without the "more to go" lines
    settings->SetInt("OverallScore0", savings);
    Open(5);
    Tap("Café 1");  // fills in the upgrade page's texts
    for (const Look& look : kLooks) {
      SCOPED_TRACE(std::to_string(savings) + " at " + NameOf(look));
      Use(look);
      int measured = 0;
      EXPECT_EQ(OutsideTheirPlace("Canvas", &measured), std::vector<std::string>{});
      EXPECT_GT(measured, 20);
    }
    Use(kLooks[0]);
  }
}

}  // namespace
}  // namespace cafe
