// Stored values read as list indices or levels. The settings file can be hand-edited or come from
// an older build, so a value used to pick an entry of a list (a character, skates, furniture, a
// café) is clamped on reading: out of range gives 0, with one log line naming what was wrong.
// Nothing is written back.
#pragma once

namespace cafe {

// `value` when 0 <= value < count, else 0 (one log line naming `what`).
int StoredIndex(int value, int count, const char* what);
// The equipped one of a shelf's items (furniture sets, skates), read as an index of `count`:
// only the first item and the `bought` ones after it can be used; one never bought gives 0.
int EquippedIndex(int equipped, int bought, int count, const char* what);
// A café number 0-2 ("Cafe" holds the café's build index - 1).
int StoredCafe(int value);
// A difficulty level: below 1 reads as 1.
int StoredLevel(int value, const char* what);
// Even or odd, for values that pick one of two looks (negative values too).
inline int Parity(int value) { return value & 1; }

}  // namespace cafe
