/*
 * Slices text into numbered lines, cutting comments and outer blanks without copying, so a piece
 * handed to the callback lives only as long as the caller's text, and builds escaped quotes of bad
 * pieces for the log.
 */
#include "engine/core/TextLines.h"

#include <cstdio>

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
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    if (const size_t hash = content.find('#'); hash != std::string_view::npos)
      content = content.substr(0, hash);
    content = TrimSpaces(content);
    if (content.empty()) continue;
    if (!line(number, content)) return false;
  }
  return true;
}

std::string QuoteForLog(std::string_view piece, size_t shown) {
  std::string out = "\"";
  for (size_t i = 0; i < piece.size() && i < shown; ++i) {
    // Unsigned, so a UTF-8 byte such as 0xC3 prints as \xc3 with no sign extension.
    const auto c = static_cast<unsigned char>(piece[i]);
    if (c == '\n') {
      out += "\\n";
    } else if (c == '\r') {
      out += "\\r";
    } else if (c == '\t') {
      out += "\\t";
    } else if (c < 32 || c >= 127 || c == '"' || c == '\\') {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\x%02x", c);
      out += escaped;
    } else {
      out += static_cast<char>(c);
    }
  }
  if (piece.size() > shown) out += "...";
  return out + "\"";
}

}  // namespace engine
