/*
 * Awake writes the price once; afterwards the café list switches the card's parts on and off
 * through these methods. Parts that are unset are skipped, so a card works without them.
 */
#include "game/shop/CafeOption.h"

#include <string>

#include "engine/ui/Button.h"
#include "game/shop/ShopText.h"

namespace cafe {
namespace {

void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (engine::GameObject* target = object.Get()) target->SetActive(shown);
}

}  // namespace

void CafeOption::Awake() {
  if (engine::UiText* text = priceText.Get()) text->text = ShopText::Money(price);
}

void CafeOption::UnlockCafe() {
  Show(lockSprite, false);
  Show(buyButton, false);
  if (engine::UiText* text = priceText.Get()) text->gameObject->SetActive(false);
  // Zero hides the shortfall line, since ShopText shows it only above 0.
  ShowShortfall(0);
  ShowWaiting(false);
  Show(openHint, true);
  if (auto* own = GetComponent<engine::Button>()) own->interactable = true;
}

void CafeOption::CanBuy() {
  Show(buyButton, true);
}

void CafeOption::CannotBuy() {
  Show(buyButton, false);
}

void CafeOption::ShowShortfall(int shortfall) {
  ShopText::ShowShortfall(shortfallText.Get(), shortfall);
}

void CafeOption::ShowWaiting(bool waiting) {
  Show(waitHint, waiting);
}

}  // namespace cafe
