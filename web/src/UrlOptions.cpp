/*
 * Cuts the query at each '&', splits every piece at its first '=', decodes both halves and hands
 * the value to the reader for its kind: flag, whole number or fraction. A field of the result is
 * written only after its value has passed, so a refusal leaves the default in place and the loop
 * goes on to the next piece. Splitting comes before decoding, so an encoded '&' or '=' stays part
 * of its name or value.
 */
#include "web/src/UrlOptions.h"

#include <charconv>
#include <cstdint>
#include <limits>
#include <optional>
#include <set>

namespace cafe::web {
namespace {

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// A form-encoded piece decoded ('+' a space, %XX a byte); nothing when a '%' is not followed by two
// hex digits.
std::optional<std::string> Decode(std::string_view piece) {
  std::string out;
  for (size_t i = 0; i < piece.size(); ++i) {
    if (piece[i] == '+') {
      out += ' ';
    } else if (piece[i] == '%') {
      // A digit beyond the end counts as a bad one, so "%4" at the end of a piece fails instead of
      // being read past.
      const int high = i + 1 < piece.size() ? HexValue(piece[i + 1]) : -1;
      const int low = i + 2 < piece.size() ? HexValue(piece[i + 2]) : -1;
      if (high < 0 || low < 0) return std::nullopt;
      out += static_cast<char>(high * 16 + low);
      i += 2;
    } else {
      out += piece[i];
    }
  }
  return out;
}

// What the console shows of a value from the address: printable ASCII, cut short.
std::string Shown(std::string_view text) {
  constexpr size_t kShown = 24;
  std::string out;
  for (size_t i = 0; i < text.size() && i < kShown; ++i) {
    const char c = text[i];
    out += c >= 0x20 && c < 0x7f ? c : '?';
  }
  if (text.size() > kShown) out += "...";
  return out;
}

std::optional<bool> ReadFlag(const std::string& value) {
  if (value.empty() || value == "1" || value == "true" || value == "yes") return true;
  if (value == "0" || value == "false" || value == "no") return false;
  return std::nullopt;
}

// Digits only (no sign, no space), within [low, high].
std::optional<uint64_t> ReadWhole(const std::string& value, uint64_t low, uint64_t high) {
  if (value.empty()) return std::nullopt;
  for (char c : value) {
    if (c < '0' || c > '9') return std::nullopt;
  }
  uint64_t number = 0;
  const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
  // from_chars reports overflow as an error instead of wrapping: 18446744073709551616 stops here.
  if (error != std::errc() || end != value.data() + value.size()) return std::nullopt;
  if (number < low || number > high) return std::nullopt;
  return number;
}

// A plain decimal ("0.5", "1", ".75") within [0, 1].
std::optional<float> ReadFraction(const std::string& value) {
  // Only digits and points get through, which keeps out "1e-1", "inf" and "nan", forms that
  // from_chars itself would read. The count of digits then refuses a lone ".".
  int digits = 0, points = 0;
  for (char c : value) {
    if (c >= '0' && c <= '9') {
      ++digits;
    } else if (c == '.') {
      ++points;
    } else {
      return std::nullopt;
    }
  }
  if (digits == 0 || points > 1 || value.size() > 12) return std::nullopt;
  float number = 0;
  const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
  if (error != std::errc() || end != value.data() + value.size() || number < 0 || number > 1)
    return std::nullopt;
  return number;
}

constexpr const char* kKnown = "autoplay, seed, days, scene, bot-skill, headless, trace, timing";

}  // namespace

PageOptions ReadUrlOptions(std::string_view query, std::vector<std::string>* refused) {
  PageOptions page;
  // A null `refused` only drops the lines; the options come out the same.
  auto refuse = [&](const std::string& line) {
    if (refused) refused->push_back("catcafe: the page's parameter " + line);
  };
  if (!query.empty() && query.front() == '?') query.remove_prefix(1);
  std::set<std::string> seen;
  while (!query.empty()) {
    const size_t amp = query.find('&');
    const std::string_view piece = query.substr(0, amp);
    // The last piece needs its own case: npos + 1 wraps to 0, so substr would return the same
    // query again and the loop would never end.
    query = amp == std::string_view::npos ? std::string_view() : query.substr(amp + 1);
    if (piece.empty()) continue;
    // Only the first '=' splits, so "seed=1=2" has the value "1=2" and is refused.
    const size_t equals = piece.find('=');
    const auto name = Decode(piece.substr(0, equals));
    const auto value = equals == std::string_view::npos ? std::optional<std::string>("")
                                                        : Decode(piece.substr(equals + 1));
    if (!name || !value) {
      // The undecoded piece is quoted, since one of its halves has no decoded form.
      refuse("\"" + Shown(piece) + "\" is refused: a '%' is not followed by two hex digits");
      continue;
    }
    const std::string said = *name + "=" + Shown(*value);
    // The name is taken before its value is checked: "seed=x&seed=2" gives two refusals and no
    // seed. A piece that failed to decode has not taken its name, so "seed=%zz&seed=2" sets 2.
    if (!seen.insert(*name).second) {
      refuse(said + " is refused: " + *name + " is given more than once; the first one counts");
      continue;
    }
    auto bad = [&](const char* expected) { refuse(said + " is refused: expected " + expected); };
    if (*name == "autoplay" || *name == "headless" || *name == "trace" || *name == "timing") {
      const auto on = ReadFlag(*value);
      if (!on) {
        bad("1 or 0 (true or false, yes or no)");
        continue;
      }
      if (*name == "autoplay") {
        page.program.autoplay = *on;
        // Follows the flag both ways, so autoplay=0 turns the fixed step off as well.
        page.program.fixedStep = *on;
      } else if (*name == "headless") {
        page.program.headless = *on;
      } else if (*name == "trace") {
        page.trace = *on;
      } else {
        page.program.timing = *on;
      }
    } else if (*name == "seed") {
      // The range is all of uint64_t, so only an empty value, a character that is not a digit or
      // an overflow is refused.
      const auto seed = ReadWhole(*value, 0, std::numeric_limits<uint64_t>::max());
      if (!seed) {
        bad("a whole number, 0 or more");
        continue;
      }
      page.program.seed = *seed;
    } else if (*name == "days") {
      const auto days = ReadWhole(*value, 1, 1000);
      if (!days) {
        bad("a whole number of days from 1 to 1000");
        continue;
      }
      // The cast cannot lose anything, as ReadWhole has already held the value to 1000.
      page.days = static_cast<int>(*days);
    } else if (*name == "scene") {
      const auto scene = ReadWhole(*value, 0, 5);
      if (!scene) {
        bad("a build index from 0 to 5: 0 title, 1-3 the cafés, 4 end of day, 5 shop");
        continue;
      }
      page.program.scene = static_cast<int>(*scene);
    } else if (*name == "bot-skill") {
      const auto skill = ReadFraction(*value);
      if (!skill) {
        bad("a decimal from 0 (a first-time player) to 1 (an expert)");
        continue;
      }
      page.program.botSkill = *skill;
    } else {
      refuse(said + " is not known (known: " + kKnown + ")");
    }
  }
  return page;
}

}  // namespace cafe::web
