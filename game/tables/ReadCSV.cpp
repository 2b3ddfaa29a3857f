#include "game/tables/ReadCSV.h"

#include <charconv>
#include <cstdio>
#include <set>

#include "engine/core/TextLines.h"

namespace cafe {

namespace {

bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}
bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

}  // namespace

bool ReadCSV::FirstTimeSaid(const std::string& message) {
  static std::set<std::string> said;
  return said.insert(message).second;
}

std::vector<std::string_view> ReadCSV::Split(std::string_view text, char separator) {
  std::vector<std::string_view> pieces;
  size_t begin = 0;
  while (true) {
    const size_t end = text.find(separator, begin);
    if (end == std::string_view::npos) {
      pieces.push_back(text.substr(begin));
      return pieces;
    }
    pieces.push_back(text.substr(begin, end - begin));
    begin = end + 1;
  }
}

std::string_view ReadCSV::Trim(std::string_view piece) {
  while (!piece.empty() && IsBlank(piece.front())) piece.remove_prefix(1);
  while (!piece.empty() && IsBlank(piece.back())) piece.remove_suffix(1);
  return piece;
}

std::optional<int32_t> ReadCSV::ParseInteger(std::string_view piece) {
  piece = Trim(piece);
  if (piece.empty()) return std::nullopt;
  // One sign at most: a plus is dropped for from_chars, which takes none, and "+-3" stays refused.
  const bool plus = piece.front() == '+';
  if (plus) piece.remove_prefix(1);
  const size_t digitsFrom = !plus && !piece.empty() && piece.front() == '-' ? 1 : 0;
  if (digitsFrom == piece.size()) return std::nullopt;
  for (size_t i = digitsFrom; i < piece.size(); ++i) {
    if (!IsDigit(piece[i])) return std::nullopt;
  }
  int32_t value = 0;
  const auto [end, error] = std::from_chars(piece.data(), piece.data() + piece.size(), value);
  if (error != std::errc() || end != piece.data() + piece.size()) return std::nullopt;  // beyond 32 bits
  return value;
}

std::optional<float> ReadCSV::ParseDecimal(std::string_view piece) {
  piece = Trim(piece);
  if (piece.empty()) return std::nullopt;
  const bool plus = piece.front() == '+';  // one sign at most, as for whole numbers
  if (plus) piece.remove_prefix(1);
  // Only plain decimals: no exponent, no "inf" or "nan", one point at most, a digit somewhere.
  size_t i = !plus && !piece.empty() && piece.front() == '-' ? 1 : 0;
  int digits = 0, points = 0;
  for (; i < piece.size(); ++i) {
    if (IsDigit(piece[i])) {
      ++digits;
    } else if (piece[i] == '.') {
      ++points;
    } else {
      return std::nullopt;
    }
  }
  if (digits == 0 || points > 1) return std::nullopt;
  float value = 0;
  const auto [end, error] =
      std::from_chars(piece.data(), piece.data() + piece.size(), value, std::chars_format::fixed);
  if (error != std::errc() || end != piece.data() + piece.size())
    return std::nullopt;  // too large for a float
  return value;
}

std::optional<std::vector<int32_t>> ReadCSV::ParseObstacles(std::string_view text, std::string_view fileName,
                                                            std::string* message) {
  auto refuse = [&](int line, const std::string& what) -> std::optional<std::vector<int32_t>> {
    if (message) {
      *message = "Obstacle table " + std::string(fileName) + " refused, no cell blocked: line " +
               std::to_string(line) + ", " + what;
    }
    return std::nullopt;
  };
  std::vector<int32_t> numbers;
  int line = 1;      // the line the next piece starts on
  int lastLine = 1;  // the line of the last number read
  size_t number = 0;
  for (std::string_view piece : Split(text, ',')) {
    ++number;
    // Name the line the piece's text starts on, so a designer finds it (a missing number: the
    // line where its place begins).
    size_t lead = piece.find_first_not_of(" \t\r\n\v\f");
    if (lead == std::string_view::npos) lead = 0;
    int pieceLine = line;
    for (size_t i = 0; i < lead; ++i) pieceLine += piece[i] == '\n';
    const std::optional<int32_t> value = ParseInteger(piece);
    if (!value) {
      return refuse(pieceLine,
                    "number " + std::to_string(number) + " " +
                        (Trim(piece).empty()
                             ? std::string("is missing (two commas in a row, or one at the start or end)")
                             : engine::QuoteForLog(Trim(piece)) + " is not a whole 32-bit number"));
    }
    lastLine = pieceLine;
    for (char c : piece) line += c == '\n';
    numbers.push_back(*value);
  }
  // The numbers pair up across the whole table; a last number left without a partner blocks
  // nothing. The table is still used, with a note for the designer.
  if (numbers.size() % 2 != 0 && message) {
    *message = "Obstacle table " + std::string(fileName) + ": line " + std::to_string(lastLine) + ", the last number " +
               std::to_string(numbers.back()) + " has no partner and is ignored (the numbers are column, row pairs)";
  }
  return numbers;
}

std::optional<std::vector<int32_t>> ReadCSV::ReadObstacles(const std::string& obstacleFile) const {
  return ReadTable(obstacleFile, &ParseObstacles);
}

}  // namespace cafe
