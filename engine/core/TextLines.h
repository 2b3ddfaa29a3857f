// Reading small text files a line at a time, as the game's hand-written files are read (tap
// scripts, café layouts): each line with its number, `#` and what follows it dropped, blanks
// around it trimmed, empty lines skipped; and a bad piece of such a file quoted for an error line.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

// `s` without spaces, tabs and carriage returns at either end.
std::string_view TrimSpaces(std::string_view s);

// Calls `line(number, text)` for every line that holds something besides a comment, in order,
// with lines counted from 1; stops early (and returns false) when `line` returns false.
bool ForEachContentLine(std::string_view text, const std::function<bool(int, std::string_view)>& line);

// `piece` in double quotes as an error line shows it: at most `shown` bytes, then "...", with every
// byte outside printable ASCII (a terminal escape, a line break, UTF-8), a quote and a backslash
// written as an escape, so a hostile file can neither break the line nor steer the terminal.
std::string QuoteForLog(std::string_view piece, size_t shown = 24);

}  // namespace engine
