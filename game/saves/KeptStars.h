// The best stars of every café day, kept in the save slot beside its 27 properties so a player
// sees what a day earned at its best. One key per café and day of the café's difficulty table,
// "Cafe<n>Day<row>Stars" followed by the slot number (café 1's third day in slot 0:
// "Cafe1Day3Stars0"), holding 0 to 3. A missing key reads as 0 and so does a value out of that
// range (a hand-edited file), with one log line. Stars are no progress figure: they are written
// here, not through SaveProperty, and send no analytics event. A new game clears them with the
// slot (SceneManagement::ClearSlot).
#pragma once

#include <string>

namespace cafe {

class KeptStars {
 public:
  static constexpr int kMost = 3;  // the most stars a day can earn

  // cafe counts from 0 (as the stored "Cafe"), row from 1 (as a café's difficulty level)
  static std::string Key(int slot, int cafe, int row);
  static int Load(int slot, int cafe, int row);             // 0 when missing or out of range
  static int Keep(int slot, int cafe, int row, int stars);  // stores a better score; returns the best
  static int CafeTotal(int slot, int cafe);                 // the café's best stars, every day summed
  static void Clear(int slot);                              // every café's stars in this slot
};

}  // namespace cafe
