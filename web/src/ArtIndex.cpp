/*
 * Turns sprite names into flat file names and carries sprite entries to and from tab-separated
 * lines. Formatting escapes nothing, so the caller must keep tabs and line breaks out of a name
 * before it gets here. Parsing trusts no field: the file name goes through IsPlainArtFileName and
 * the three numbers through ReadNumber before an entry is returned.
 */
#include "web/src/ArtIndex.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace cafe::web {
namespace {

bool IsLetterOrDigit(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

std::optional<float> ReadNumber(const std::string& text) {
  if (text.empty() || text.size() > 32) return std::nullopt;
  char* end = nullptr;
  const float value = std::strtof(text.c_str(), &end);
  // The whole text must be used up, so "1x" fails; strtof also accepts "inf" and "nan", which
  // isfinite turns away.
  if (end != text.c_str() + text.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

}  // namespace

std::string ArtFileName(std::string_view spriteName) {
  std::string file;
  for (char c : spriteName) {
    const bool afterPoint = !file.empty() && file.back() == '.';
    // "a//b" becomes "a._b.png": the second '/' follows a point and so turns into '_'.
    file += IsLetterOrDigit(c) || c == '-' ? c : c == '/' && !afterPoint ? '.' : '_';
  }
  if (file.empty() || file.front() == '.') file.insert(file.begin(), '_');
  return file + ".png";
}

bool IsPlainArtFileName(std::string_view file) {
  if (file.empty() || file.size() > 200 || file.front() == '.') return false;
  for (char c : file) {
    if (!IsLetterOrDigit(c) && c != '-' && c != '_' && c != '.') return false;
  }
  return file.find("..") == std::string_view::npos;
}

std::string FormatArtIndexLine(const ArtIndexEntry& entry) {
  // Three tabs and three numbers of at most 15 characters each need 48 characters, so 96 is ample.
  char numbers[96];
  std::snprintf(numbers, sizeof numbers, "\t%.9g\t%.9g\t%.9g", static_cast<double>(entry.pivotX),
                static_cast<double>(entry.pivotY), static_cast<double>(entry.pixelsPerUnit));
  return entry.name + "\t" + entry.file + numbers;
}

std::optional<ArtIndexEntry> ParseArtIndexLine(std::string_view line, std::string* error) {
  auto fail = [&](const char* why) -> std::optional<ArtIndexEntry> {
    if (error) *error = why;
    return std::nullopt;
  };
  // One field exists from the start and each tab opens another, so four tabs make five fields and
  // an empty line makes one.
  std::vector<std::string> fields(1);
  for (char c : line) {
    if (c == '\t') {
      fields.emplace_back();
    } else if (c == '\n' || c == '\r' || c == '\0') {
      return fail("a control character inside the line");
    } else {
      fields.back() += c;
    }
  }
  if (fields.size() != 5) return fail("expected five fields separated by tabs");
  ArtIndexEntry entry;
  entry.name = fields[0];
  entry.file = fields[1];
  if (entry.name.empty()) return fail("the sprite has no name");
  if (!IsPlainArtFileName(entry.file)) return fail("the file name is not a plain name in the art folder");
  const auto x = ReadNumber(fields[2]), y = ReadNumber(fields[3]), ppu = ReadNumber(fields[4]);
  if (!x || !y || !ppu) return fail("a number is not a finite decimal");
  if (!(*ppu > 0)) return fail("the pixels per unit are not above zero");
  entry.pivotX = *x;
  entry.pivotY = *y;
  entry.pixelsPerUnit = *ppu;
  return entry;
}

}  // namespace cafe::web
