// The upgrade page: what a café's page offers when it opens (only the next item, with its price,
// its effect and whether the savings cover it; the one after it with its price and the line
// saying the next comes first), what each purchase and equip writes, the fresh
// read of the savings before every display and purchase, the flush after each purchase, stored
// counts out of range, closing and reopening, and the start button.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/ui/UiImage.h"
#include "tests/game/shop/ShopFixture.h"

namespace cafe {
namespace {

struct UpgradeControllerTest : testing::ShopFixture {
  void SetUp() override {
    ShopFixture::SetUp();
    BuildShop();
  }
};

TEST_F(UpgradeControllerTest, AFreshCafeOwnsItsFirstItemsAndOffersOnlyTheNext) {
  struct Case {
    int savings;
    bool furnitureOffered, skatesOffered;
    const char* furnitureShortfall;  // "" when hidden
  } cases[] = {{1000, true, true, ""},
               {300, true, true, ""},
               {299, false, true, "$1\nmore to go"},
               {199, false, false, "$101\nmore to go"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.savings);
    store->SetInt("OverallScore0", c.savings);
    upgrades->OpenUpgradeScreen(1);

    UpgradeOption& owned = FurnitureOption(0);
    EXPECT_FALSE(Shown(owned.lockSprite));
    EXPECT_TRUE(owned.equipped);
    EXPECT_TRUE(Shown(owned.equipGlow));
    EXPECT_FALSE(Shown(owned.equipButton));
    EXPECT_FLOAT_EQ(owned.item->GetComponent<engine::UiImage>()->color.r, 1);

    UpgradeOption& next = FurnitureOption(1);
    EXPECT_TRUE(Shown(next.lockSprite));
    EXPECT_TRUE(Shown(next.priceText));
    EXPECT_EQ(next.priceText->text, "$300");
    EXPECT_EQ(Shown(next.buyButton), c.furnitureOffered);
    EXPECT_EQ(Shown(next.shortfallText), *c.furnitureShortfall != '\0');
    if (*c.furnitureShortfall) {
      EXPECT_EQ(next.shortfallText->text, c.furnitureShortfall);
    }
    EXPECT_EQ(Shown(SkateOption(1).buyButton), c.skatesOffered);

    EXPECT_FALSE(Shown(next.orderHint));

    UpgradeOption& later = FurnitureOption(2);  // bought after the next one only
    EXPECT_TRUE(Shown(later.priceText));
    EXPECT_EQ(later.priceText->text, "$600");
    EXPECT_TRUE(Shown(later.orderHint));
    EXPECT_FALSE(Shown(later.buyButton));
    EXPECT_FALSE(Shown(later.shortfallText));
    EXPECT_TRUE(Shown(later.lockSprite));
    EXPECT_FLOAT_EQ(later.item->GetComponent<engine::UiImage>()->color.r, 0.4f);

    EXPECT_EQ(upgrades->balanceText->text, std::to_string(c.savings));
    upgrades->CloseUpgradePage();
  }
}

TEST_F(UpgradeControllerTest, APageShowsTheCafesPicturesPricesAndWhatEachItemChanges) {
  store->SetInt("OverallScore0", 5000);
  upgrades->OpenUpgradeScreen(2);
  EXPECT_TRUE(Shown(engine::Ref<engine::GameObject>(CanvasObject()->transform.GetChild(1)->gameObject)));
  EXPECT_FALSE(CanvasObject()->transform.GetChild(0)->gameObject->ActiveSelf());
  EXPECT_EQ(upgrades->background->sprite, backgrounds[2]);
  EXPECT_EQ(upgrades->cafeTitle->text, "Café 2");
  EXPECT_EQ(upgrades->currentCafe, 2);
  const char* patience[] = {"Usual patience", "+5 s patience", "+10 s patience"};
  const char* speed[] = {"+10% speed", "+25% speed", "+40% speed"};  // 44, 50, 56 against 40 on foot
  for (int j = 0; j < 3; ++j) {
    SCOPED_TRACE(j);
    EXPECT_EQ(FurnitureOption(j).item->GetComponent<engine::UiImage>()->sprite->name,
              "furniture " + std::to_string(3 + j));
    EXPECT_EQ(SkateOption(j).item->GetComponent<engine::UiImage>()->sprite->name,
              "skates " + std::to_string(3 + j));
    EXPECT_EQ(FurnitureOption(j).effectText->text, patience[j]);
    EXPECT_EQ(SkateOption(j).effectText->text, speed[j]);
  }
  EXPECT_EQ(FurnitureOption(1).price, 400);
  EXPECT_EQ(SkateOption(2).price, 500);
  EXPECT_EQ(SkateOption(1).priceText->text, "$250");
  // A price of 0 keeps the text the page was made with.
  EXPECT_EQ(FurnitureOption(0).price, 0);
  EXPECT_EQ(FurnitureOption(0).priceText->text, "$ as designed");
}

TEST_F(UpgradeControllerTest, SpeedAndPatienceAreWrittenAsAPlayerReadsThem) {
  EXPECT_EQ(UpgradeController::SpeedEffect(40, 40), "Usual speed");
  EXPECT_EQ(UpgradeController::SpeedEffect(46, 40), "+15% speed");
  EXPECT_EQ(UpgradeController::SpeedEffect(60, 40), "+50% speed");
  EXPECT_EQ(UpgradeController::PatienceEffect(0), "Usual patience");
  EXPECT_EQ(UpgradeController::PatienceEffect(2.5f), "+2.5 s patience");
  EXPECT_EQ(UpgradeController::PatienceEffect(15), "+15 s patience");
}

// Each purchase: the "Purchase" sound, the savings down by the price (shown and stored), the item
// bought and equipped, the count up by one, the next item offered, and all of it flushed at once.
TEST_F(UpgradeControllerTest, WhatEachPurchaseWritesAndFlushes) {
  struct Case {
    const char* what;
    void (UpgradeController::*buy)(int);
    UpgradeOption& (ShopFixture::*option)(int);
    const char *countKey, *equippedKey;
    int price1, price2;
  } cases[] = {{"furniture", &UpgradeController::BuyFurniture, &ShopFixture::FurnitureOption,
                "Cafe2FurnitureCount0", "Cafe2Furniture0", 400, 800},
               {"skates", &UpgradeController::BuySkate, &ShopFixture::SkateOption, "Cafe2SkateCount0",
                "Cafe2Skates0", 250, 500}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    store->SetInt("OverallScore0", 2000);
    store->DeleteKey(c.countKey);
    store->DeleteKey(c.equippedKey);
    upgrades->OpenUpgradeScreen(2);
    const int flushes = store->flushes;

    (upgrades.Get()->*c.buy)(1);
    EXPECT_TRUE(SoundSource("Purchase").IsPlaying());
    EXPECT_EQ(Stored("OverallScore0"), 2000 - c.price1);
    EXPECT_EQ(upgrades->balanceText->text, std::to_string(2000 - c.price1));
    EXPECT_EQ(Stored(c.countKey), 1);
    EXPECT_EQ(Stored(c.equippedKey), 1);
    EXPECT_EQ(store->flushes, flushes + 1);
    UpgradeOption& bought = (this->*c.option)(1);
    EXPECT_TRUE(bought.equipped);
    EXPECT_TRUE(Shown(bought.equipGlow));
    EXPECT_FALSE(Shown(bought.lockSprite));
    EXPECT_FALSE(Shown(bought.priceText));
    EXPECT_FALSE((this->*c.option)(0).equipped);
    EXPECT_TRUE(Shown((this->*c.option)(0).equipButton));
    EXPECT_TRUE(Shown((this->*c.option)(2).buyButton));
    EXPECT_FALSE(Shown((this->*c.option)(2).orderHint)) << "the next on sale now: it waits for none";

    (upgrades.Get()->*c.buy)(2);
    EXPECT_EQ(Stored("OverallScore0"), 2000 - c.price1 - c.price2);
    EXPECT_EQ(Stored(c.countKey), 2);
    EXPECT_EQ(Stored(c.equippedKey), 2);
    EXPECT_EQ(store->flushes, flushes + 2);
    for (int j = 0; j < 3; ++j)
      EXPECT_FALSE(Shown((this->*c.option)(j).buyButton)) << "nothing left on offer";
    upgrades->CloseUpgradePage();
  }
}

TEST_F(UpgradeControllerTest, AFurniturePurchaseThatLeavesTooLittleHidesTheSkatesBuyButton) {
  store->SetInt("OverallScore0", 450);
  upgrades->OpenUpgradeScreen(1);
  ASSERT_TRUE(Shown(SkateOption(1).buyButton));  // $200
  upgrades->BuyFurniture(1);                     // $300 leaves $150
  EXPECT_FALSE(Shown(SkateOption(1).buyButton));
  EXPECT_EQ(SkateOption(1).shortfallText->text, "$50\nmore to go");
  EXPECT_FALSE(Shown(FurnitureOption(2).buyButton));  // $600
}

// The café list and the upgrade page share the savings: the page reads them again before every
// display and purchase, so money spent elsewhere in the same visit is never spent twice.
TEST_F(UpgradeControllerTest, APurchaseTheStoredSavingsDoNotCoverIsRefused) {
  store->SetInt("OverallScore0", 1000);
  upgrades->OpenUpgradeScreen(1);
  ASSERT_TRUE(Shown(FurnitureOption(1).buyButton));
  store->SetInt("OverallScore0", 200);  // spent on the café list meanwhile
  const int flushes = store->flushes;
  engine::Log::Clear();

  upgrades->BuyFurniture(1);
  EXPECT_EQ(Stored("OverallScore0"), 200);
  EXPECT_EQ(Stored("Cafe1FurnitureCount0"), -1);
  EXPECT_EQ(Stored("Cafe1Furniture0"), -1);
  EXPECT_FALSE(FurnitureOption(1).equipped);
  EXPECT_FALSE(SoundSource("Purchase").IsPlaying());
  EXPECT_EQ(store->flushes, flushes);
  EXPECT_TRUE(engine::Log::Contains("Shop: the savings ($200) do not cover café 1's furniture set 1 ($300)"));
  EXPECT_FALSE(Shown(FurnitureOption(1).buyButton));
  EXPECT_EQ(FurnitureOption(1).shortfallText->text, "$100\nmore to go");

  // Buying the skates the savings do cover goes on from the stored figure, not the page's copy.
  upgrades->BuySkate(1);
  EXPECT_EQ(Stored("OverallScore0"), 0);
}

TEST_F(UpgradeControllerTest, OnlyTheNextItemCanBeBoughtAndOnlyBoughtItemsEquipped) {
  store->SetInt("OverallScore0", 5000);
  upgrades->OpenUpgradeScreen(3);
  engine::Log::Clear();
  upgrades->BuyFurniture(2);  // set 1 first
  upgrades->BuyFurniture(0);  // owned from the start
  upgrades->EquipSkate(1);    // not bought
  upgrades->EquipFurniture(7);
  EXPECT_EQ(Stored("OverallScore0"), 5000);
  EXPECT_EQ(Stored("Cafe3FurnitureCount0"), -1);
  EXPECT_EQ(Stored("Cafe3Skates0"), -1);
  EXPECT_EQ(engine::Log::Lines().size(), 4u);

  upgrades->BuyFurniture(1);
  upgrades->EquipFurniture(0);
  EXPECT_EQ(Stored("Cafe3Furniture0"), 0);
  EXPECT_TRUE(FurnitureOption(0).equipped);
  EXPECT_FALSE(FurnitureOption(1).equipped);
  EXPECT_TRUE(Shown(FurnitureOption(1).equipButton));
  EXPECT_FALSE(Shown(FurnitureOption(0).equipButton));
}

// A hand-edited or corrupt settings file: counts and equipped items outside what can be owned
// read as 0, each with one log line, and nothing is written back.
TEST_F(UpgradeControllerTest, StoredCountsOutOfRangeReadAsTheFirstItem) {
  store->SetInt("Cafe1FurnitureCount0", 7);
  store->SetInt("Cafe1SkateCount0", -2);
  store->SetInt("Cafe1Furniture0", 2);  // with nothing bought
  store->SetInt("Cafe1Skates0", -1);
  store->SetInt("OverallScore0", 0);
  engine::Log::Clear();
  upgrades->OpenUpgradeScreen(1);
  EXPECT_EQ(upgrades->furnitureUnlocks, 0);
  EXPECT_EQ(upgrades->skateUnlocks, 0);
  EXPECT_EQ(upgrades->furnitureEquipped, 0);
  EXPECT_EQ(upgrades->skatesEquipped, 0);
  EXPECT_TRUE(FurnitureOption(0).equipped);
  EXPECT_TRUE(Shown(FurnitureOption(2).lockSprite));
  EXPECT_TRUE(engine::Log::Contains("Stored café 1 furniture set count 7 is out of range 0-2; using 0"));
  EXPECT_TRUE(engine::Log::Contains("Stored café 1 equipped furniture set 2 is out of range 0-0; using 0"));
  EXPECT_EQ(Stored("Cafe1FurnitureCount0"), 7);
  EXPECT_EQ(Stored("Cafe1Furniture0"), 2);
  EXPECT_EQ(Stored("Cafe1Skates0"), -1);
}

TEST_F(UpgradeControllerTest, AStoredPageShowsWhatWasBoughtAndEquipped) {
  store->SetInt("Cafe2FurnitureCount0", 2);
  store->SetInt("Cafe2Furniture0", 1);
  store->SetInt("Cafe2SkateCount0", 1);
  store->SetInt("Cafe2Skates0", 0);
  store->SetInt("OverallScore0", 10);
  upgrades->OpenUpgradeScreen(2);
  for (int j = 0; j < 3; ++j) EXPECT_FALSE(Shown(FurnitureOption(j).lockSprite)) << j;
  EXPECT_TRUE(FurnitureOption(1).equipped);
  EXPECT_TRUE(Shown(FurnitureOption(0).equipButton));
  EXPECT_TRUE(Shown(FurnitureOption(2).equipButton));
  EXPECT_TRUE(SkateOption(0).equipped);
  EXPECT_TRUE(Shown(SkateOption(1).equipButton));
  EXPECT_TRUE(Shown(SkateOption(2).priceText));
  EXPECT_FALSE(Shown(SkateOption(2).buyButton));
}

// Closing returns every option to the locked look, so the next café's page starts from there.
TEST_F(UpgradeControllerTest, ClosingLocksEverythingAndShowsTheListAgain) {
  store->SetInt("Cafe1FurnitureCount0", 2);
  store->SetInt("Cafe1Furniture0", 2);
  upgrades->OpenUpgradeScreen(1);
  upgrades->CloseUpgradePage();
  EXPECT_TRUE(CanvasObject()->transform.GetChild(0)->gameObject->ActiveSelf());
  EXPECT_FALSE(CanvasObject()->transform.GetChild(1)->gameObject->ActiveSelf());
  EXPECT_EQ(upgrades->background->sprite, backgrounds[0]);
  for (int j = 0; j < 3; ++j) {
    SCOPED_TRACE(j);
    for (UpgradeOption* option : {&FurnitureOption(j), &SkateOption(j)}) {
      EXPECT_TRUE(Shown(option->lockSprite));
      EXPECT_FALSE(Shown(option->equipButton));
      EXPECT_FALSE(Shown(option->equipGlow));
      EXPECT_FALSE(Shown(option->priceText));
      EXPECT_FALSE(option->equipped);
    }
  }
  upgrades->OpenUpgradeScreen(3);  // nothing bought there
  EXPECT_TRUE(Shown(FurnitureOption(2).lockSprite));
  EXPECT_TRUE(FurnitureOption(0).equipped);
  EXPECT_FALSE(FurnitureOption(2).equipped);
}

TEST_F(UpgradeControllerTest, EscapeClosesTheUpgradePageThenReturnsToTheTitle) {
  engine::SceneManager::LoadNow(5);
  BuildShop();
  upgrades->OpenUpgradeScreen(1);
  PressEscape();
  EXPECT_TRUE(CanvasObject()->transform.GetChild(0)->gameObject->ActiveSelf());
  EXPECT_TRUE(Shown(FurnitureOption(0).lockSprite));
  driver->Step(60);
  EXPECT_EQ(Scene(), 5);
  PressEscape();  // on the list
  driver->Step(60);
  EXPECT_EQ(Scene(), 0);
}

// A day opened from the shop is a day of the campaign: a replay marked on the end screen before
// the player came through the shop is not played.
TEST_F(UpgradeControllerTest, StartingCafe2StoresCafe1ClearsAReplayAndFadesIntoScene2) {
  store->SetInt("ReplayDay0", 1);
  upgrades->OpenUpgradeScreen(2);
  upgrades->StartButton();
  EXPECT_EQ(Stored("Cafe0"), 1);
  EXPECT_FALSE(store->HasKey("ReplayDay0"));
  for (int frame = 0; frame < 600 && Scene() != 2; ++frame) driver->Step();
  EXPECT_EQ(Scene(), 2);
  // straight in after the load's few frames: no fade, and no loading screen for a quick load
  EXPECT_LT(engine::Time::time, SceneManagement::kLoadingScreenDelay);
}

TEST_F(UpgradeControllerTest, WithoutACanvasThePageStaysAndTheRestStillRuns) {
  upgrades->canvas.Reset();
  engine::Log::Clear();
  store->SetInt("OverallScore0", 1000);
  upgrades->OpenUpgradeScreen(1);
  EXPECT_TRUE(engine::Log::Contains("Upgrade Canvas Not Found!"));
  EXPECT_TRUE(CanvasObject()->transform.GetChild(0)->gameObject->ActiveSelf());
  EXPECT_EQ(upgrades->background->sprite, nullptr);
  EXPECT_TRUE(FurnitureOption(0).equipped);
  EXPECT_TRUE(Shown(FurnitureOption(1).buyButton));
}

}  // namespace
}  // namespace cafe
