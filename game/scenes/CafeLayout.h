// The layout of a café: everything that makes one café scene differ from the others, read from a
// small text file per café (assets/cafes/cafeN.csv), so a designer can move a table, lengthen the
// day or change the menu without a rebuild. One record a line: a word naming the record, then its
// values, comma-separated; `#` starts a comment. The customer kinds all cafés draw from are in
// assets/cafes/customers.csv, one "kind" record each. A file that breaks its format is refused
// whole with one line naming the file, the line number and the fault, and the café is not built
// from half a file. Every number a café plays with is given by its file: a record left out is
// refused, never filled in here.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "game/customers/CustomerKind.h"

namespace cafe {

struct CafeLayout {
  int cafe = 0;                          // 0-2, also the art set (room/<c>, table/<c>/<s>, dish/<c>/<i>)
  std::string name;                      // shown on the café's sign
  float timeOpen = 0;                    // opening hours, seconds
  float restartHandicap = 0;             // the rating factor of a retried day
  int difficultyLimitOffset = 0;         // width of the goal's draw past the last row
  engine::Vector2 door;                  // where customers appear
  std::vector<engine::Vector2> line;     // the waiting line's places, front first
  std::vector<engine::Vector2> tables;   // each table's position (its feet)
  engine::Vector2 counter;               // the counter's bottom centre; its four slots on top
  int counterSlots = 4;                  // how many of them the kitchen uses (1-4)
  engine::Vector2 bin;                   // the bin's bottom centre
  engine::Vector2 rail;                  // the ticket rail's top centre
  int railPlaces = 6;                    // tickets shown on the rail
  std::vector<int> menu;                 // the dishes served: indices of the café's dish art
  std::vector<int> kinds;                // the customer kinds that come, by row of customers.csv
  std::vector<float> furniturePatience;  // patience bonus by furniture sets bought (0-3)
  int dishRange = 0;                     // the waiter's pick-up reach, squared units
};

// Reading (the Parse forms take the text and give the reason instead of logging it).
std::optional<std::vector<CustomerKind>> ParseCustomerKinds(std::string_view text, std::string* error);
std::optional<CafeLayout> ParseCafeLayout(std::string_view text, int cafe, size_t kindCount,
                                          std::string* error);
// The café's layout and the kinds from assets/cafes/; nothing (one log line) when either is broken.
struct CafeData {
  CafeLayout layout;
  std::vector<CustomerKind> kinds;  // every kind, by row
};
std::optional<CafeData> ReadCafeData(int cafe);

}  // namespace cafe
