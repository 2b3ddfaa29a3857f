/*
 * Start lays out the cards as bought, next on sale or waiting. cafeUnlocks is both the count
 * bought and the index of the next café on sale; BuyCafe accepts only that index and advances it.
 * ShowPlayerBalance also writes playerBalance to the slot, so the field must hold a fresh reading,
 * or one just reduced by a purchase, before that call.
 */
#include "game/shop/CafeSelect.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/platform/StoredSettings.h"
#include "game/saves/SaveSlot.h"
#include "game/saves/StoredValues.h"
#include "game/shop/ShopText.h"

namespace cafe {

void CafeSelect::Start() {
  sceneManagement = SceneManagement::Instance;
  audioManager = AudioManager::Instance;
  slot = SaveSlot::Current().Number();
  playerBalance = StoredBalance();
  ShowPlayerBalance();
  const int count = static_cast<int>(cafes.size());
  // The limit is count + 1 because the number bought may equal the size of the list: with 3 cafés,
  // 0 to 3 are valid.
  cafeUnlocks = StoredIndex(SaveSlot(slot).CafeUnlocks(), count + 1, "café unlocks");
  for (int i = 0; i < cafeUnlocks; ++i) {
    if (CafeOption* option = cafes[static_cast<size_t>(i)].Get()) option->UnlockCafe();
  }
  if (cafeUnlocks < count) CheckIfCanBuy(cafeUnlocks);
  for (int i = cafeUnlocks + 1; i < count; ++i) {
    if (CafeOption* option = cafes[static_cast<size_t>(i)].Get()) option->ShowWaiting(true);
  }
}

void CafeSelect::Refresh() {
  playerBalance = StoredBalance();
  ShowPlayerBalance();
  if (cafeUnlocks < static_cast<int>(cafes.size())) CheckIfCanBuy(cafeUnlocks);
}

void CafeSelect::CheckIfCanBuy(int index) {
  if (index < 0 || index >= static_cast<int>(cafes.size())) return;
  CafeOption* option = cafes[static_cast<size_t>(index)].Get();
  if (!option) return;
  playerBalance = StoredBalance();
  option->ShowWaiting(false);
  ShopText::ShowAffordable(*option, playerBalance);
}

void CafeSelect::BuyCafe(int cafe) {
  // With 1 café bought, only index 1 passes. The bound test stands before the subscript, so a
  // fully bought list is refused too.
  if (cafe != cafeUnlocks || cafe >= static_cast<int>(cafes.size()) || !cafes[static_cast<size_t>(cafe)]) {
    engine::Log::Write("Shop: café list entry " + std::to_string(cafe) + " is not the next café on sale");
    return;
  }
  CafeOption& option = *cafes[static_cast<size_t>(cafe)];
  playerBalance = StoredBalance();
  if (playerBalance < option.price) {
    engine::Log::Write("Shop: the savings (" + ShopText::Money(playerBalance) + ") do not cover " +
                       option.gameObject->name + " (" + ShopText::Money(option.price) + ")");
    CheckIfCanBuy(cafe);
    return;
  }
  if (AudioManager* audio = audioManager.Get()) audio->PlaySound("Purchase");
  playerBalance -= option.price;
  // Stores the reduced savings first, since CheckIfCanBuy reads the slot again for the next café's
  // offer.
  ShowPlayerBalance();
  option.UnlockCafe();
  if (cafe + 1 < static_cast<int>(cafes.size())) CheckIfCanBuy(cafe + 1);
  ++cafeUnlocks;
  SaveSlot(slot).SetCafeUnlocks(cafeUnlocks);
  // A purchase is kept even if the game is closed before the next scene change.
  SceneManagement::FlushSettings();
}

void CafeSelect::ShowPlayerBalance() {
  if (engine::UiText* text = balanceText.Get()) text->text = std::to_string(playerBalance);
  SaveSlot(slot).SetSavings(playerBalance);
}

int CafeSelect::StoredBalance() const {
  return SaveSlot(slot).Savings();
}

}  // namespace cafe
