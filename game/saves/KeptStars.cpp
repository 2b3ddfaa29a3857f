#include "game/saves/KeptStars.h"

#include <algorithm>
#include <cctype>
#include <string_view>
#include <vector>

#include "engine/platform/StoredSettings.h"
#include "game/saves/StoredValues.h"

namespace cafe {
namespace {

constexpr int kCafes = 3;

// "Cafe1Day": every day's key of café 0 starts so, in every slot.
std::string CafePrefix(int cafe) {
  return "Cafe" + std::to_string(cafe + 1) + "Day";
}

// The keys of one café's days in one slot: the prefix, the day's digits, "Stars" and the slot.
// Another slot's keys share the prefix, so the rest of the key decides.
std::vector<std::string> CafeKeys(int slot, int cafe) {
  const std::string prefix = CafePrefix(cafe), ending = "Stars" + std::to_string(slot);
  std::vector<std::string> keys;
  for (const std::string& key : engine::Settings::Current().KeysStartingWith(prefix)) {
    if (!key.ends_with(ending) || key.size() <= prefix.size() + ending.size()) continue;
    const std::string_view row(key.data() + prefix.size(), key.size() - prefix.size() - ending.size());
    if (std::all_of(row.begin(), row.end(), [](unsigned char c) { return std::isdigit(c) != 0; })) {
      keys.push_back(key);
    }
  }
  return keys;
}

int Read(const std::string& key) {
  const int value = engine::Settings::Current().GetInt(key, 0);
  return StoredIndex(value, KeptStars::kMost + 1, key.c_str());
}

}  // namespace

std::string KeptStars::Key(int slot, int cafe, int row) {
  return CafePrefix(cafe) + std::to_string(row) + "Stars" + std::to_string(slot);
}

int KeptStars::Load(int slot, int cafe, int row) {
  return Read(Key(slot, cafe, row));
}

int KeptStars::Keep(int slot, int cafe, int row, int stars) {
  const int best = Load(slot, cafe, row);
  if (stars <= best) return best;
  engine::Settings::Current().SetInt(Key(slot, cafe, row), stars);
  return stars;
}

int KeptStars::CafeTotal(int slot, int cafe) {
  int total = 0;
  for (const std::string& key : CafeKeys(slot, cafe)) total += Read(key);
  return total;
}

void KeptStars::Clear(int slot) {
  for (int cafe = 0; cafe < kCafes; ++cafe) {
    for (const std::string& key : CafeKeys(slot, cafe)) engine::Settings::Current().DeleteKey(key);
  }
}

}  // namespace cafe
