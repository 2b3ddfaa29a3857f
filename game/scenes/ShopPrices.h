// What things cost in the shop: the cafés after the first, and per café its furniture sets and
// skates (the first of each is owned from the start, so its price is 0), dearer in the later
// cafés. Set with the balance runner, which also reads them to say when each item pays back.
#pragma once

#include <array>

namespace cafe {

constexpr std::array<int, 2> kCafePrices = {200, 400};
// index 3 x café + the item's number (0-2)
constexpr std::array<int, 9> kFurniturePrices = {0, 40, 90, 0, 50, 100, 0, 70, 140};
constexpr std::array<int, 9> kSkatePrices = {0, 30, 70, 0, 40, 90, 0, 60, 120};

}  // namespace cafe
