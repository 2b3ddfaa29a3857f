/*
 * Builds the shop's money texts and switches the shortfall line on or off to match the amount.
 */
#include "game/shop/ShopText.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "engine/core/GameObject.h"

namespace cafe {

std::string ShopText::Money(int amount) {
  return "$" + std::to_string(amount);
}

std::string ShopText::Shortfall(int shortfall, std::string_view gap) {
  return Money(shortfall) + std::string(gap) + "more to go";
}

int ShopText::ShortfallOf(int price, int balance) {
  const int64_t lack = static_cast<int64_t>(price) - balance;  // wide: a hand-edited balance may be huge
  // A price of 200 with 80 saved gives 120; with 300 saved, -100 is raised to 0. The upper limit
  // keeps the cast within int.
  return static_cast<int>(std::clamp<int64_t>(lack, 0, std::numeric_limits<int>::max()));
}

void ShopText::ShowShortfall(engine::UiText* line, int shortfall, std::string_view gap) {
  if (!line) return;
  line->gameObject->SetActive(shortfall > 0);
  if (shortfall > 0) line->text = Shortfall(shortfall, gap);
}

}  // namespace cafe
