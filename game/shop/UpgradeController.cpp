/*
 * Runs the upgrade page, where one set of option cards is refilled for whichever café is opened.
 * OpenUpgradeScreen fills the cards, loads what is bought and equipped, then works out the offer.
 * Buying and equipping change the cards and the save slot together, and CloseUpgradePage resets
 * the cards. Furniture and skates share the same code through Shelf, which ties together the
 * cards, prices and counters of one kind. Cafés count from 1 here but from 0 in the slot.
 */
#include "game/shop/UpgradeController.h"

#include <cmath>
#include <cstdio>

#include "engine/core/Log.h"
#include "engine/platform/StoredSettings.h"
#include "engine/render/Input.h"
#include "game/audio/AudioManager.h"
#include "game/saves/StoredValues.h"
#include "game/shop/ShopText.h"

namespace cafe {
namespace {

// A number of seconds as a person writes it: "5", "2.5".
std::string Seconds(float seconds) {
  char text[32];
  // Rounding to tenths and %g together drop needless digits: 2.46 becomes 2.5 and 5.0 becomes 5.
  std::snprintf(text, sizeof text, "%g", std::round(seconds * 10) / 10);
  return text;
}

}  // namespace

// Shelf refers to the controller's own counters, so code that gets a temporary, const Shelf still
// changes furnitureUnlocks and furnitureEquipped.
UpgradeController::Shelf UpgradeController::Furniture() {
  return {Upgrade::FURNITURE,
          furnitureOptions,
          furniture,
          furniturePrices,
          furnitureUnlocks,
          furnitureEquipped,
          "furniture set"};
}

UpgradeController::Shelf UpgradeController::Skates() {
  return {Upgrade::SKATES,
          skateOptions,
          skates,
          skatePrices,
          skateUnlocks,
          skatesEquipped,
          "skates"};
}

void UpgradeController::Start() {
  sceneManagement = SceneManagement::Instance;
  slot = SaveSlot::Current().Number();
  if (SceneManagement* scenes = sceneManagement.Get()) canvas = scenes->canvas;
}

void UpgradeController::Update() {
  if (!engine::Input::GetKeyDown(engine::Key::ESCAPE)) return;
  const engine::UiCanvas* pages = canvas.Get();
  if (!pages || pages->transform->ChildCount() <= kUpgradePage) return;
  if (pages->transform->GetChild(kUpgradePage)->gameObject->ActiveSelf()) {
    CloseUpgradePage();
  } else if (SceneManagement* scenes = sceneManagement.Get()) {
    scenes->MainMenu();  // from the café list the back key returns to the title
  }
}

// ---- opening and closing a café's page ----

void UpgradeController::OpenUpgradeScreen(int index) {
  if (index < 1 || index > kCafes) {
    engine::Log::Write("Shop: there is no café " + std::to_string(index) + " to upgrade");
    return;
  }
  playerBalance = StoredBalance();
  OpenPageButton(kUpgradePage, index);
  // Set before the loads below, which use it to find the café's entries in the slot.
  currentCafe = index;
  for (const Shelf& shelf : {Furniture(), Skates()}) {
    for (int j = 0; j < kPerCafe; ++j) {
      UpgradeOption* option = shelf.options[static_cast<size_t>(j)].Get();
      if (!option) continue;
      option->ChangeSprite(shelf.pictures[static_cast<size_t>(Layout(j))]);
      option->SetPrice(shelf.prices[static_cast<size_t>(Layout(j))]);
      option->SetEffect(EffectOf(shelf, j));
    }
  }
  if (engine::UiText* title = cafeTitle.Get()) title->text = "Café " + std::to_string(currentCafe);
  // The order matters: the equipped item is limited by the unlock count, and the offer starts from
  // that count.
  LoadUnlocks();
  LoadEquipped();
  ShowPlayerBalance();
  CheckCanBuyItems();
}

void UpgradeController::LoadUnlocks() {
  if (!IsCafeOpen()) return;
  for (const Shelf& shelf : {Furniture(), Skates()}) {
    const std::string what = "café " + std::to_string(currentCafe) + " " + shelf.what + " count";
    shelf.unlocks = StoredIndex(SaveSlot(slot).Bought(shelf.kind, currentCafe - 1), kPerCafe, what.c_str());
    // The count leaves out item 0, which is unlocked for every café: a count of 0 unlocks item 0
    // alone, 2 unlocks items 0 to 2.
    for (int j = 0; j <= shelf.unlocks; ++j) {
      if (UpgradeOption* option = shelf.options[static_cast<size_t>(j)].Get()) option->UnlockItem();
    }
  }
}

void UpgradeController::LoadEquipped() {
  if (!IsCafeOpen()) return;
  for (const Shelf& shelf : {Furniture(), Skates()}) {
    // Only a bought item can be the equipped one.
    const std::string what = "café " + std::to_string(currentCafe) + " equipped " + shelf.what;
    // With unlocks at 1 the limit is 2, leaving items 0 and 1 as valid choices.
    shelf.equipped =
        StoredIndex(SaveSlot(slot).Equipped(shelf.kind, currentCafe - 1), shelf.unlocks + 1, what.c_str());
    if (UpgradeOption* option = shelf.options[static_cast<size_t>(shelf.equipped)].Get()) option->EquipItem();
  }
}

void UpgradeController::CloseUpgradePage() {
  // The cafés share these cards, so marks left here would still show on the next café opened.
  for (const Shelf& shelf : {Furniture(), Skates()}) {
    if (UpgradeOption* option = shelf.options[static_cast<size_t>(shelf.equipped)].Get())
      option->UnEquipItem();
    for (const auto& ref : shelf.options) {
      if (UpgradeOption* option = ref.Get()) option->LockItem();
    }
  }
  OpenPageButton(kListPage, 0);
  // Purchases on this page lower the savings, so the list has to work out its offer again.
  if (CafeSelect* list = cafeSelect.Get()) list->Refresh();
}

// ---- the offer ----

void UpgradeController::CheckCanBuyItems() {
  playerBalance = StoredBalance();
  for (const Shelf& shelf : {Furniture(), Skates()}) {
    if (shelf.unlocks > 1) continue;  // all three owned: nothing more on offer
    const int next = shelf.unlocks + 1;
    // Every item not bought shows its price; those after the next on sale say they wait for it.
    for (int j = next; j < kPerCafe; ++j) {
      if (UpgradeOption* option = shelf.options[static_cast<size_t>(j)].Get()) {
        option->ShowPrice();
        // With a count of 0, item 1 is on sale and item 2 waits.
        option->ShowWaiting(j > next);
      }
    }
    CheckIfCanBuy(shelf, next);
  }
}

void UpgradeController::CheckIfCanBuyFurniture(int index) {
  CheckIfCanBuy(Furniture(), index);
}

void UpgradeController::CheckIfCanBuySkate(int index) {
  CheckIfCanBuy(Skates(), index);
}

void UpgradeController::CheckIfCanBuy(const Shelf& shelf, int index) {
  if (index < 0 || index >= kPerCafe) return;
  UpgradeOption* option = shelf.options[static_cast<size_t>(index)].Get();
  if (!option) return;
  // Works from playerBalance as last read, unlike CheckCanBuyItems, which asks the slot first.
  ShopText::ShowAffordable(*option, playerBalance);
}

// ---- buying and equipping ----

void UpgradeController::BuyFurniture(int index) {
  Buy(Furniture(), index);
}

void UpgradeController::BuySkate(int index) {
  Buy(Skates(), index);
}

void UpgradeController::Buy(const Shelf& shelf, int index) {
  // With a count of 1, only index 2 passes, so no item can be skipped or bought twice. The range
  // test comes before the card is looked up.
  if (!IsCafeOpen() || index != shelf.unlocks + 1 || index >= kPerCafe ||
      !shelf.options[static_cast<size_t>(index)]) {
    engine::Log::Write("Shop: " + std::string(shelf.what) + " " + std::to_string(index) +
                       " is not the next one on sale");
    return;
  }
  UpgradeOption& option = *shelf.options[static_cast<size_t>(index)];
  playerBalance = StoredBalance();
  if (playerBalance < option.price) {
    engine::Log::Write("Shop: the savings (" + ShopText::Money(playerBalance) + ") do not cover café " +
                       std::to_string(currentCafe) + "'s " + shelf.what + " " + std::to_string(index) + " (" +
                       ShopText::Money(option.price) + ")");
    // The cards may have been drawn from an older balance, so the offer is shown again.
    CheckCanBuyItems();
    return;
  }
  if (AudioManager* audio = AudioManager::Instance.Get()) audio->PlaySound("Purchase");
  playerBalance -= option.price;
  // Must come before CheckCanBuyItems, which reads the savings back from the slot and would
  // otherwise undo the deduction in playerBalance.
  ShowPlayerBalance();
  option.UnlockItem();
  // Calls Equip directly because EquipBought would refuse this index until unlocks has been
  // raised.
  Equip(shelf, index);
  ++shelf.unlocks;
  SaveSlot(slot).SetBought(shelf.kind, currentCafe - 1, shelf.unlocks);
  CheckCanBuyItems();
  // A purchase is kept even if the game is closed before the next scene change.
  SceneManagement::FlushSettings();
}

void UpgradeController::EquipFurniture(int index) {
  EquipBought(Furniture(), index);
}

void UpgradeController::EquipSkate(int index) {
  EquipBought(Skates(), index);
}

void UpgradeController::EquipBought(const Shelf& shelf, int index) {
  // Item 0 passes even when nothing has been bought.
  if (!IsCafeOpen() || index < 0 || index > shelf.unlocks) {
    engine::Log::Write("Shop: " + std::string(shelf.what) + " " + std::to_string(index) +
                       " is not bought, so it cannot be equipped");
    return;
  }
  Equip(shelf, index);
}

void UpgradeController::Equip(const Shelf& shelf, int index) {
  // Unequipping comes first, so choosing the item already in use still leaves it marked as
  // equipped.
  if (UpgradeOption* old = shelf.options[static_cast<size_t>(shelf.equipped)].Get()) old->UnEquipItem();
  if (UpgradeOption* option = shelf.options[static_cast<size_t>(index)].Get()) option->EquipItem();
  shelf.equipped = index;
  SaveSlot(slot).SetEquipped(shelf.kind, currentCafe - 1, index);
}

// ---- pages and the start ----

void UpgradeController::StartButton() {
  if (!IsCafeOpen()) {
    engine::Log::Write("Shop: no café chosen to start");
    return;
  }
  SaveSlot saved(slot);
  // Café 2 is stored as 1, while the fade below is given 2.
  saved.SetCafe(currentCafe - 1);
  saved.SetReplay(false);  // a day opened from the shop is a day of the campaign, never a replay
  if (SceneManagement* scenes = sceneManagement.Get()) StartRoutine(scenes->StartFadeToLoad(currentCafe));
}

void UpgradeController::OpenPageButton(int n, int bg) {
  engine::UiCanvas* pages = canvas.Get();
  if (!pages) {
    engine::Log::Write("Upgrade Canvas Not Found!");
    return;
  }
  SceneManagement::ActivateSingularChild(pages->gameObject, n);
  SwapBackground(bg);
}

void UpgradeController::SwapBackground(int index) {
  engine::UiImage* image = background.Get();
  // An index without a picture leaves the background as it was.
  if (image && index >= 0 && index < static_cast<int>(backgroundColors.size())) {
    image->sprite = backgroundColors[static_cast<size_t>(index)];
  }
}

void UpgradeController::ShowPlayerBalance() {
  if (engine::UiText* text = balanceText.Get()) text->text = std::to_string(playerBalance);
  // Stores as well as shows, so playerBalance must be current before the call.
  SaveSlot(slot).SetSavings(playerBalance);
}

// ---- what the items change ----

std::string UpgradeController::EffectOf(const Shelf& shelf, int j) const {
  if (shelf.kind == Upgrade::FURNITURE) return PatienceEffect(furniturePatience[static_cast<size_t>(Layout(j))]);
  // Skate speeds are compared with entry 0 of the list, whichever café is open.
  return SpeedEffect(skateSpeeds[static_cast<size_t>(Layout(j))], skateSpeeds[0]);
}

std::string UpgradeController::PatienceEffect(float seconds) {
  if (seconds <= 0) return "Usual patience";
  return "+" + Seconds(seconds) + " s patience";
}

std::string UpgradeController::SpeedEffect(float speed, float walking) {
  // Without a positive base the ratio has no meaning, so the effect stays empty.
  if (walking <= 0) return "";
  // A speed of 6 against 5 gives +20%; 4.5 against 5 gives -10%, whose minus sign comes from
  // to_string. Rounding keeps a result such as 19.99 from being cut to 19.
  const int percent = static_cast<int>(std::lround((speed / walking - 1) * 100));
  if (percent == 0) return "Usual speed";
  return (percent > 0 ? "+" : "") + std::to_string(percent) + "% speed";
}

int UpgradeController::StoredBalance() const {
  return SaveSlot(slot).Savings();
}

}  // namespace cafe
