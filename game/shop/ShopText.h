// How the shop writes money on its options: "$" and the amount, and the line under a price that
// says how much more the savings need ("$120 more to go"), hidden when they cover it. Shared by
// the café list and the upgrade page, as is the way an option shows whether the savings cover it.
#pragma once

#include <string>
#include <string_view>

#include "engine/ui/UiText.h"

namespace cafe {

class ShopText {
 public:
  static std::string Money(int amount);            // "$" followed by the amount
  // "$120 more to go"; `gap` between the amount and the words ("\n": on two lines)
  static std::string Shortfall(int shortfall, std::string_view gap = " ");
  static int ShortfallOf(int price, int balance);  // what the balance lacks, 0 when it covers the price
  // Shown while above 0 (null: nothing).
  static void ShowShortfall(engine::UiText* line, int shortfall, std::string_view gap = " ");
  // On an option of either page (CafeOption, UpgradeOption): its buy button while the balance
  // covers its price, else its shortfall line.
  template <class Option>
  static void ShowAffordable(Option& option, int balance) {
    if (balance >= option.price) {
      option.CanBuy();
    } else {
      option.CannotBuy();
    }
    option.ShowShortfall(ShortfallOf(option.price, balance));
  }
};

}  // namespace cafe
