/*
 * Walks a text as views into the caller's buffer, copying nothing, so a line passed on is valid
 * only as long as that text.
 */
#include "engine/core/TextLines.h"

namespace engine {

std::string_view TrimSpaces(std::string_view s) {
  auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
  while (!s.empty() && blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && blank(s.back())) s.remove_suffix(1);
  return s;
}

bool ForEachContentLine(std::string_view text, const std::function<bool(int, std::string_view)>& line) {
  int number = 0;
  while (!text.empty()) {
    ++number;
    const size_t end = text.find('\n');
    std::string_view content = text.substr(0, end);
    // Without a final newline, end + 1 would wrap to 0 and the loop would never finish.
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    if (const size_t hash = content.find('#'); hash != std::string_view::npos)
      content = content.substr(0, hash);
    content = TrimSpaces(content);
    // Skipped lines were already counted, so reported numbers match the file.
    if (content.empty()) continue;
    if (!line(number, content)) return false;
  }
  return true;
}

}  // namespace engine
