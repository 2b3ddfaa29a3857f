// What things cost in the shop: the cafés after the first, and per café its furniture sets and
// skates (the first of each is owned from the start, so its price is 0). Each later item does
// more than the one before it (the cafés' furniturePatience, the waiter's playerSpeeds) and costs
// more. Set with the balance runner, which also reads them to say when each item pays back: at
// a middling player's pace each within six to nine days of the booked profit it adds.
#pragma once

#include <array>

namespace cafe {

constexpr std::array<int, 2> kCafePrices = {300, 340};
// index 3 x café + the item's number (0-2)
constexpr std::array<int, 9> kFurniturePrices = {0, 10, 15, 0, 20, 25, 0, 35, 45};
constexpr std::array<int, 9> kSkatePrices = {0, 25, 35, 0, 40, 45, 0, 45, 60};

}  // namespace cafe
