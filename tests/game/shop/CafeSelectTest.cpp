// The café list: what it offers on its first frame, what a café purchase writes and flushes, the
// savings read again before every display and purchase (a purchase on the upgrade page in the
// same visit is never spent twice), cafés bought strictly in order, and stored unlocks out of range.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "tests/game/shop/ShopFixture.h"

namespace cafe {
namespace {

using testing::ShopFixture;

struct CafeSelectTest : ShopFixture {
  bool Interactable(int entry) { return CafeEntry(entry).GetComponent<engine::Button>()->interactable; }
};

TEST_F(CafeSelectTest, TheFirstFrameShowsTheSavingsAndOffersTheNextCafeWhenCovered) {
  struct Case {
    int savings, unlocks;
    bool offered;         // the next café's buy button
    const char* lacking;  // its "more to go" line, "" when hidden
  } cases[] = {
      {800, 0, true, ""}, {799, 0, false, "$1 more to go"}, {1500, 1, true, ""}, {5000, 2, false, ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.savings << " with " << c.unlocks << " bought");
    engine::SceneManager::LoadNow(5);
    store->SetInt("OverallScore0", c.savings);
    store->SetInt("CafeUnlocks0", c.unlocks);
    analytics->Clear();
    BuildShop();
    EXPECT_EQ(list->balanceText->text, std::to_string(c.savings));
    EXPECT_EQ(Stored("OverallScore0"), c.savings);
    EXPECT_EQ(analytics->Events().size(), 1u);  // the shown balance is stored once
    for (int i = 0; i < 2; ++i) {
      const bool bought = i < c.unlocks;
      EXPECT_EQ(Shown(CafeEntry(i).lockSprite), !bought) << i;
      EXPECT_EQ(Shown(CafeEntry(i).priceText), !bought) << i;
      EXPECT_EQ(Interactable(i), bought) << i;
    }
    EXPECT_EQ(CafeEntry(0).priceText->text, "$800");
    EXPECT_EQ(CafeEntry(1).priceText->text, "$1500");
    if (c.unlocks < 2) {
      CafeOption& next = CafeEntry(c.unlocks);
      EXPECT_EQ(Shown(next.buyButton), c.offered);
      EXPECT_EQ(Shown(next.shortfallText), *c.lacking != '\0');
      if (*c.lacking) {
        EXPECT_EQ(next.shortfallText->text, c.lacking);
      }
    }
    for (int i = 0; i < 2; ++i) {
      EXPECT_EQ(Shown(CafeEntry(i).waitHint), i > c.unlocks) << i << ": says the café before it comes first";
    }
    if (c.unlocks == 0) {
      EXPECT_FALSE(Shown(CafeEntry(1).buyButton)) << "only the next café is offered";
      EXPECT_FALSE(Shown(CafeEntry(1).shortfallText)) << "its line says the café before comes first";
    }
  }
}

TEST_F(CafeSelectTest, BuyingACafeUnlocksItOffersTheNextAndFlushes) {
  store->SetInt("OverallScore0", 2500);
  BuildShop();
  const int flushes = store->flushes;
  list->BuyCafe(0);
  EXPECT_TRUE(SoundSource("Purchase").IsPlaying());
  EXPECT_EQ(Stored("OverallScore0"), 1700);
  EXPECT_EQ(list->balanceText->text, "1700");
  EXPECT_EQ(Stored("CafeUnlocks0"), 1);
  EXPECT_EQ(store->flushes, flushes + 1);
  EXPECT_FALSE(Shown(CafeEntry(0).lockSprite));
  EXPECT_FALSE(Shown(CafeEntry(0).buyButton));
  EXPECT_FALSE(Shown(CafeEntry(0).priceText));
  EXPECT_TRUE(Interactable(0));
  EXPECT_TRUE(Shown(CafeEntry(1).buyButton));
  EXPECT_FALSE(Shown(CafeEntry(1).waitHint)) << "the next on sale now";

  list->BuyCafe(1);
  EXPECT_EQ(Stored("OverallScore0"), 200);
  EXPECT_EQ(Stored("CafeUnlocks0"), 2);
  EXPECT_EQ(store->flushes, flushes + 2);
}

// Savings 1000: furniture for 300 on the upgrade page, then back on the list the $800 café is no
// longer covered. The list reads the stored 700, hides its offer and refuses the purchase.
TEST_F(CafeSelectTest, MoneySpentOnTheUpgradePageIsNotSpentAgainOnTheList) {
  store->SetInt("OverallScore0", 1000);
  BuildShop();
  ASSERT_TRUE(Shown(CafeEntry(0).buyButton));
  upgrades->OpenUpgradeScreen(1);
  upgrades->BuyFurniture(1);
  upgrades->CloseUpgradePage();
  EXPECT_EQ(list->balanceText->text, "700");
  EXPECT_FALSE(Shown(CafeEntry(0).buyButton));
  EXPECT_EQ(CafeEntry(0).shortfallText->text, "$100 more to go");

  engine::Log::Clear();
  list->BuyCafe(0);  // a press that slipped through
  EXPECT_EQ(Stored("OverallScore0"), 700);
  EXPECT_EQ(Stored("CafeUnlocks0"), -1);
  EXPECT_TRUE(Shown(CafeEntry(0).lockSprite));
  EXPECT_TRUE(engine::Log::Contains("Shop: the savings ($700) do not cover Café 2 ($800)"));
}

// The other way round: a café for 800 out of 1000 leaves 200, which the upgrade page then shows.
TEST_F(CafeSelectTest, MoneySpentOnTheListIsWhatTheUpgradePageShows) {
  store->SetInt("OverallScore0", 1000);
  BuildShop();
  list->BuyCafe(0);
  upgrades->OpenUpgradeScreen(2);
  EXPECT_EQ(upgrades->balanceText->text, "200");
  EXPECT_FALSE(Shown(FurnitureOption(1).buyButton));  // $400
  upgrades->BuyFurniture(1);
  EXPECT_EQ(Stored("OverallScore0"), 200);
  EXPECT_EQ(Stored("Cafe2FurnitureCount0"), -1);
}

TEST_F(CafeSelectTest, CafesAreBoughtStrictlyInOrderAndOnlyOnce) {
  store->SetInt("OverallScore0", 5000);
  BuildShop();
  engine::Log::Clear();
  list->BuyCafe(1);   // the second before the first
  list->BuyCafe(-1);  // no such entry
  list->BuyCafe(2);
  EXPECT_EQ(Stored("OverallScore0"), 5000);
  EXPECT_EQ(engine::Log::Lines().size(), 3u);
  list->BuyCafe(0);
  list->BuyCafe(0);  // a second press of the same button
  EXPECT_EQ(Stored("OverallScore0"), 4200);
  EXPECT_EQ(Stored("CafeUnlocks0"), 1);
}

TEST_F(CafeSelectTest, StoredUnlocksOutOfRangeReadAsNoneBought) {
  for (int stored : {3, -1}) {
    SCOPED_TRACE(stored);
    engine::SceneManager::LoadNow(5);
    store->SetInt("CafeUnlocks0", stored);
    store->SetInt("OverallScore0", 900);
    engine::Log::Clear();
    BuildShop();
    EXPECT_EQ(list->cafeUnlocks, 0);
    EXPECT_TRUE(Shown(CafeEntry(0).lockSprite));
    EXPECT_TRUE(Shown(CafeEntry(0).buyButton));
    EXPECT_TRUE(engine::Log::Contains("Stored café unlocks " + std::to_string(stored) +
                                      " is out of range 0-2; using 0"));
    EXPECT_EQ(Stored("CafeUnlocks0"), stored);
  }
}

}  // namespace
}  // namespace cafe
