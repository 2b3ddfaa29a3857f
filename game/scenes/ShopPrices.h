// What things cost in the shop: the cafés after the first, and per café its furniture sets and
// skates (the first of each is owned from the start, so its price is 0), dearer in the later
// cafés. Set with the balance runner, which also reads them to say when each item pays back.
#pragma once

#include <array>

namespace cafe {

constexpr std::array<int, 2> kCafePrices = {175, 250};
// index 3 x café + the item's number (0-2)
constexpr std::array<int, 9> kFurniturePrices = {0, 20, 40, 0, 30, 60, 0, 50, 70};
constexpr std::array<int, 9> kSkatePrices = {0, 30, 45, 0, 30, 60, 0, 40, 70};

}  // namespace cafe
