/*
 * Turns the text of the customer and café files into checked structures, refusing a file at its
 * first fault rather than filling in defaults. SplitRecords cuts the text into records, and a
 * Reader made for each one checks its values and words the error. The customer kinds have to be
 * parsed before a café's layout, because the layout refers to them by position and is checked
 * against their number. Both parsers return nothing on a fault and put the reason in the caller's
 * string, if there is one; ReadCafeData runs the two in order and logs that reason.
 */
#include "game/scenes/CafeLayout.h"

#include <cmath>
#include <functional>
#include <map>

#include "engine/core/Log.h"
#include "engine/core/TextLines.h"
#include "engine/platform/TextResources.h"
#include "game/tables/ReadCSV.h"

namespace cafe {
namespace {

// One record: its line number, its word and its values.
struct Record {
  // Kept so that an error can name the place in the file.
  int line = 0;
  std::string word;
  // What follows the word, so index 0 is the first value: "door, 3, 4" gives the word "door" and
  // the values "3" and "4".
  std::vector<std::string> values;
};

// A café file's lines are the tables' comma-separated form (ReadCSV), with comments and blank lines.
std::vector<Record> SplitRecords(std::string_view text) {
  std::vector<Record> records;
  engine::ForEachContentLine(text, [&records](int number, std::string_view line) {
    const std::vector<std::string_view> pieces = ReadCSV::Split(line, ',');  // one piece at least
    Record record{number, std::string(ReadCSV::Trim(pieces.front())), {}};
    // Starts at 1 because piece 0 is the word. The pieces are copied into strings, so a record
    // doesn't depend on the text it was cut from.
    for (size_t i = 1; i < pieces.size(); ++i) record.values.emplace_back(ReadCSV::Trim(pieces[i]));
    records.push_back(std::move(record));
    return true;
  });
  return records;
}

// Reads the values of one record into numbers, or says what is wrong with them.
class Reader {
 public:
  // Both are kept by reference or pointer, so a Reader must not outlive its record or the error
  // string. A null error is allowed and only drops the message.
  Reader(const Record& record, std::string* error) : record_(record), error_(error) {}

  bool Count(size_t expected) {
    if (record_.values.size() == expected) return true;
    return Fail("\"" + record_.word + "\" takes " + std::to_string(expected) + " value" +
                (expected == 1 ? "" : "s") + ", not " + std::to_string(record_.values.size()));
  }
  bool AtLeast(size_t expected) {
    if (record_.values.size() >= expected) return true;
    return Fail("\"" + record_.word + "\" needs at least " + std::to_string(expected) + " value" +
                (expected == 1 ? "" : "s"));
  }
  // The index isn't checked here, so Count or AtLeast has to succeed first. Both bounds are
  // allowed values, and `out` is left alone on a failure.
  bool Number(size_t index, float& out, float low, float high) {
    const std::string& text = record_.values[index];
    const std::optional<float> read = ReadCSV::ParseDecimal(text);
    if (!read || !std::isfinite(*read)) return Fail("\"" + text + "\" is not a number");
    const float value = *read;
    if (value < low || value > high) {
      return Fail("\"" + record_.word + "\" value " + text + " is outside " + Figure(low) + " to " +
                  Figure(high));
    }
    out = value;
    return true;
  }
  // Reads through Number, so the range is checked before the fraction: with 0 to 6, "2.5" passes
  // the range and then fails because its floor is 2. The bounds pass through float, which holds
  // whole numbers exactly up to 16777216; the limits used here stay far below that.
  bool Whole(size_t index, int& out, int low, int high) {
    float value = 0;
    if (!Number(index, value, static_cast<float>(low), static_cast<float>(high))) return false;
    if (value != std::floor(value)) return Fail("\"" + record_.values[index] + "\" is not a whole number");
    out = static_cast<int>(value);
    return true;
  }
  bool Point(engine::Vector2& out) {
    return Count(2) && Number(0, out.x, -1000, 1000) && Number(1, out.y, -1000, 1000);
  }
  // The result is false in every case, so a check can report and give up in one return statement.
  bool Fail(const std::string& why) {
    if (error_) *error_ = "line " + std::to_string(record_.line) + ": " + why;
    return false;
  }

 private:
  // Trims a number for the error messages: 0.5 goes from "0.500000" to "0.5", and 600 from
  // "600.000000" to "600". The loop ends once the point itself is removed, which keeps the zeros
  // that belong to the whole part.
  static std::string Figure(float v) {
    std::string s = std::to_string(v);
    while (s.find('.') != std::string::npos && (s.back() == '0' || s.back() == '.')) s.pop_back();
    return s;
  }
  const Record& record_;
  std::string* error_;
};

}  // namespace

// A kind's position in the result is the number that a layout's "kinds" record uses, so reordering
// the file's lines changes which customers a café gets.
std::optional<std::vector<CustomerKind>> ParseCustomerKinds(std::string_view text, std::string* error) {
  std::vector<CustomerKind> kinds;
  for (const Record& record : SplitRecords(text)) {
    Reader read(record, error);
    if (record.word != "kind") {
      read.Fail("unknown record \"" + record.word + "\" (expected \"kind\")");
      return std::nullopt;
    }
    CustomerKind k;
    // Has to come before any value is read, since the reads below index up to 10 unchecked.
    if (!read.Count(11)) return std::nullopt;
    k.kind = record.values[0];
    if (k.kind.empty()) {
      read.Fail("a kind needs a name");
      return std::nullopt;
    }
    // Patience and durations must be positive: a countdown of 0 would end a stage before it began.
    if (!read.Whole(1, k.look, 0, 6) || !read.Number(2, k.speed, 1, 200) ||
        !read.Number(3, k.queuePatience, 0.5f, 600) || !read.Number(4, k.wavePatience, 0.5f, 600) ||
        !read.Number(5, k.orderPatience, 0.5f, 600) || !read.Number(6, k.waveDuration, 0.1f, 120) ||
        !read.Number(7, k.eatDuration, 0.1f, 120) || !read.Number(8, k.orderComplexity, 0, 120) ||
        !read.Whole(9, k.maxTip, 1, 10000) || !read.Number(10, k.angerThreshold, 0.1f, 60)) {
      return std::nullopt;
    }
    kinds.push_back(std::move(k));
  }
  // An empty list would leave a layout with no valid kind number to name.
  if (kinds.empty()) {
    if (error) *error = "no customer kinds";
    return std::nullopt;
  }
  return kinds;
}

// Records may come in any order. A repeated "line", "table", "menu" or "kinds" record adds to its
// list, while a repeated single-value record such as "door" replaces the earlier one.
std::optional<CafeLayout> ParseCafeLayout(std::string_view text, int cafe, size_t kindCount,
                                          std::string* error) {
  CafeLayout layout;
  layout.cafe = cafe;
  // These flags mark the records whose fields can't show by themselves whether they were read; the
  // lists need none, as being empty says it.
  bool haveDoor = false, haveCounter = false, haveBin = false, haveRail = false, haveName = false;
  bool haveTime = false, haveHandicap = false, haveOffset = false, haveRange = false;
  using Handler = std::function<bool(Reader&, const Record&)>;
  // Each handler writes straight into the layout and flags above through reference captures, so
  // the map must stay local to this call. A handler returns false only after its Reader has
  // recorded the reason.
  const std::map<std::string, Handler> handlers = {
      {"name",
       [&](Reader& r, const Record& rec) {
         if (!r.Count(1)) return false;
         layout.name = rec.values[0];
         return haveName = true;
       }},
      {"timeOpen",
       [&](Reader& r, const Record&) { return haveTime = r.Count(1) && r.Number(0, layout.timeOpen, 5, 3600); }},
      {"restartHandicap",
       [&](Reader& r, const Record&) { return haveHandicap = r.Count(1) && r.Number(0, layout.restartHandicap, 0.1f, 10); }},
      {"difficultyLimitOffset",
       [&](Reader& r, const Record&) {
         // The assignment is intended: the flag takes the result of the checks, which is also what
         // the handler returns.
         return haveOffset = r.Count(1) && r.Whole(0, layout.difficultyLimitOffset, 0, 100000);
       }},
      {"door", [&](Reader& r, const Record&) { return haveDoor = r.Point(layout.door); }},
      {"line",
       [&](Reader& r, const Record&) {
         engine::Vector2 p;
         if (!r.Point(p)) return false;
         // Points are appended in file order, one for each record.
         layout.line.push_back(p);
         return true;
       }},
      {"table",
       [&](Reader& r, const Record&) {
         engine::Vector2 p;
         if (!r.Point(p)) return false;
         layout.tables.push_back(p);
         return true;
       }},
      {"counter",
       [&](Reader& r, const Record&) {
         haveCounter = r.Count(3) && r.Number(0, layout.counter.x, -1000, 1000) &&
                       r.Number(1, layout.counter.y, -1000, 1000) && r.Whole(2, layout.counterSlots, 1, 4);
         return haveCounter;
       }},
      {"bin", [&](Reader& r, const Record&) { return haveBin = r.Point(layout.bin); }},
      {"rail",
       [&](Reader& r, const Record&) {
         haveRail = r.Count(3) && r.Number(0, layout.rail.x, -1000, 1000) &&
                    r.Number(1, layout.rail.y, -1000, 1000) && r.Whole(2, layout.railPlaces, 1, 12);
         return haveRail;
       }},
      {"menu",
       [&](Reader& r, const Record& rec) {
         if (!r.AtLeast(1)) return false;
         for (size_t i = 0; i < rec.values.size(); ++i) {
           int dish = 0;
           if (!r.Whole(i, dish, 0, 5)) return false;
           layout.menu.push_back(dish);
         }
         return true;
       }},
      {"kinds",
       [&](Reader& r, const Record& rec) {
         if (!r.AtLeast(1)) return false;
         for (size_t i = 0; i < rec.values.size(); ++i) {
           int kind = 0;
           // The upper bound is the last position in the customer list: with 4 kinds, 0 to 3 are
           // accepted and 4 is refused.
           if (!r.Whole(i, kind, 0, static_cast<int>(kindCount) - 1)) return false;
           layout.kinds.push_back(kind);
         }
         return true;
       }},
      {"furniturePatience",
       [&](Reader& r, const Record&) {
         if (!r.Count(4)) return false;
         for (size_t i = 0; i < 4; ++i) {
           float bonus = 0;
           if (!r.Number(i, bonus, 0, 600)) return false;
           layout.furniturePatience.push_back(bonus);
         }
         return true;
       }},
      {"dishRange",
       [&](Reader& r, const Record&) { return haveRange = r.Count(1) && r.Whole(0, layout.dishRange, 1, 10000); }},
  };
  for (const Record& record : SplitRecords(text)) {
    Reader read(record, error);
    const auto handler = handlers.find(record.word);
    if (handler == handlers.end()) {
      // A misspelt word is refused here by name instead of surfacing later as a missing record.
      read.Fail("unknown record \"" + record.word + "\"");
      return std::nullopt;
    }
    if (!handler->second(read, record)) return std::nullopt;
  }
  // Names the absent record without a line number, as there is no line to point at. The checks
  // below report only the first one absent, in their own order.
  auto missing = [&](const char* what) {
    if (error) *error = std::string("no \"") + what + "\" record";
    return std::nullopt;
  };
  if (!haveDoor) return missing("door");
  if (!haveCounter) return missing("counter");
  if (!haveBin) return missing("bin");
  if (!haveRail) return missing("rail");
  if (layout.line.empty()) return missing("line");
  if (layout.tables.empty()) return missing("table");
  if (layout.menu.empty()) return missing("menu");
  if (layout.kinds.empty()) return missing("kinds");
  if (layout.furniturePatience.empty()) return missing("furniturePatience");
  if (!haveName) return missing("name");
  if (!haveTime) return missing("timeOpen");
  if (!haveHandicap) return missing("restartHandicap");
  if (!haveOffset) return missing("difficultyLimitOffset");
  if (!haveRange) return missing("dishRange");
  return layout;
}

// The café number counts from 0 and the file names from 1, so café 0 reads "cafes/cafe1.csv". The
// result holds both parts or nothing.
std::optional<CafeData> ReadCafeData(int cafe) {
  const std::string kindsFile = "cafes/customers.csv";
  const std::string layoutFile = "cafes/cafe" + std::to_string(cafe + 1) + ".csv";
  const auto kindsText = engine::ReadTextResource(kindsFile);
  const auto layoutText = engine::ReadTextResource(layoutFile);
  if (!kindsText || !layoutText) return std::nullopt;  // the reader has said which is missing
  std::string error;
  auto kinds = ParseCustomerKinds(*kindsText, &error);
  if (!kinds) {
    engine::Log::Write(kindsFile + " is refused: " + error);
    return std::nullopt;
  }
  // Passing the size of the list just parsed ties the layout's kind numbers to this very list, so
  // both have to be returned together.
  auto layout = ParseCafeLayout(*layoutText, cafe, kinds->size(), &error);
  if (!layout) {
    engine::Log::Write(layoutFile + " is refused: " + error);
    return std::nullopt;
  }
  return CafeData{std::move(*layout), std::move(*kinds)};
}

}  // namespace cafe
