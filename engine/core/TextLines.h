// Reading small text files a line at a time, as the game's hand-written files are read (tap
// scripts, café layouts): each line with its number, `#` and what follows it dropped, blanks
// around it trimmed, empty lines skipped. Depends on nothing.
#pragma once

#include <functional>
#include <string_view>

namespace engine {

// `s` without spaces, tabs and carriage returns at either end.
std::string_view TrimSpaces(std::string_view s);

// Calls `line(number, text)` for every line that holds something besides a comment, in order,
// with lines counted from 1; stops early (and returns false) when `line` returns false.
bool ForEachContentLine(std::string_view text, const std::function<bool(int, std::string_view)>& line);

}  // namespace engine
