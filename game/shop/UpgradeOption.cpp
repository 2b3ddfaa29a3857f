/*
 * Puts one shop item's widgets into the state its caller has decided on; nothing here checks
 * savings or ownership. LockItem and UnlockItem each reset the offer, hiding the buy button,
 * price, shortfall and order hint, so calls that show any of these must come afterwards. A
 * reference that resolves to nothing is skipped, which lets a page leave out the optional labels.
 */
#include "game/shop/UpgradeOption.h"

#include "engine/render/Color.h"
#include "engine/ui/UiImage.h"
#include "game/shop/ShopText.h"

namespace cafe {
namespace {

void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (engine::GameObject* target = object.Get()) target->SetActive(shown);
}

void Show(const engine::Ref<engine::UiText>& text, bool shown) {
  if (engine::UiText* target = text.Get()) target->gameObject->SetActive(shown);
}

void Tint(const engine::Ref<engine::GameObject>& item, engine::Color colour) {
  if (engine::GameObject* picture = item.Get()) {
    if (auto* image = picture->GetComponent<engine::UiImage>()) image->color = colour;
  }
}

}  // namespace

// Leaves the glow and `equipped` alone but shows the equip button, so for the item in use
// EquipItem has to follow.
void UpgradeOption::UnlockItem() {
  Show(lockSprite, false);
  Show(buyButton, false);
  Show(priceText, false);
  ShowShortfall(0);
  ShowWaiting(false);
  Show(equipButton, true);
  Tint(item, engine::Color{1, 1, 1, 1});
}

void UpgradeOption::LockItem() {
  Show(lockSprite, true);
  Show(equipButton, false);
  Show(buyButton, false);
  Show(priceText, false);
  ShowShortfall(0);
  ShowWaiting(false);
  Show(equipGlow, false);
  Tint(item, engine::Color{0.4f, 0.4f, 0.4f, 1});
}

// Changes this option only; the one equipped before keeps its glow until its own UnEquipItem runs.
void UpgradeOption::EquipItem() {
  Show(equipButton, false);
  Show(equipGlow, true);
  equipped = true;
}

// Shows the equip button without checking ownership, so calling this on a locked item would put
// that button beside the padlock.
void UpgradeOption::UnEquipItem() {
  Show(equipButton, true);
  Show(equipGlow, false);
  equipped = false;
}

void UpgradeOption::CanBuy() {
  Show(buyButton, true);
}

void UpgradeOption::CannotBuy() {
  Show(buyButton, false);
}

void UpgradeOption::ShowPrice() {
  Show(priceText, true);
}

void UpgradeOption::SetPrice(int value) {
  price = value;
  // `price` is already 0 by now; only the label is left untouched.
  if (value == 0) return;
  if (engine::UiText* text = priceText.Get()) text->text = ShopText::Money(value);
}

void UpgradeOption::ShowShortfall(int shortfall) {
  ShopText::ShowShortfall(shortfallText.Get(), shortfall, "\n");
}

void UpgradeOption::ShowWaiting(bool waiting) {
  Show(orderHint, waiting);
}

void UpgradeOption::SetEffect(const std::string& text) {
  if (engine::UiText* label = effectText.Get()) label->text = text;
}

// Swaps the picture only, so the tint from the last lock or unlock stays.
void UpgradeOption::ChangeSprite(const engine::SpriteRef& sprite) {
  if (engine::GameObject* picture = item.Get()) {
    if (auto* image = picture->GetComponent<engine::UiImage>()) image->sprite = sprite;
  }
}

}  // namespace cafe
