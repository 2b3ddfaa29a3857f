// The reader of the café's comma-separated tables: the obstacle table of a floor (ReadCSV.cpp) and
// the difficulty table of a café (ReadDifficulty.cpp; its rows are the day's DayDifficulty, from
// game/tables/DayDifficulty.h). Both read a text resource from assets/ and share
// the splitting and number reading below, as do the café layouts and customer kinds
// (game/scenes/CafeLayout), whose lines are the same comma-separated form. A table that breaks its format is refused whole: one
// log line names the file and what is wrong, and the caller gets an empty answer, so nothing is
// ever set up from half a table. A fault the format forgives (an obstacle table's last number left
// without a partner) is a note: the table is used and the note logged. The Parse forms take the
// text itself (tests, fuzz targets) and hand back the reason or the note instead of logging it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/TextResources.h"

namespace cafe {

struct DayDifficulty;  // game/tables/DayDifficulty.h

class ReadCSV {
 public:
  // obstacle tables: "column, row, column, row, ..." with every comma separating; the numbers pair
  // up across line breaks, and with an odd count the last one is left over (a note)
  std::optional<std::vector<int32_t>> ReadObstacles(const std::string& obstacleFile) const;
  static std::optional<std::vector<int32_t>> ParseObstacles(std::string_view text, std::string_view fileName,
                                                            std::string* message = nullptr);

  // difficulty tables: one line per day, "groupProbability, spawnRate, expenseAmount[, ...]"; a
  // last goal below the one before it is read with a note (a table cut short looks so)
  std::optional<std::vector<DayDifficulty>> ReadDifficulty(const std::string& difficultyFile) const;
  static std::optional<std::vector<DayDifficulty>> ParseDifficulty(std::string_view text,
                                                                   std::string_view fileName,
                                                                   std::string* message = nullptr);

  // shared pieces
  static std::vector<std::string_view> Split(std::string_view text, char separator);  // keeps empty pieces
  static std::string_view Trim(std::string_view piece);                // blanks, tabs, line breaks
  static std::optional<int32_t> ParseInteger(std::string_view piece);  // [sign]digits, 32-bit, blanks around
  static std::optional<float> ParseDecimal(std::string_view piece);    // [sign]digits[.digits], blanks around
  // True the first time a table's refusal is said in this run: a table read at every café load (or
  // by the bot, again and again) is refused in one line, not one a load.
  static bool FirstTimeSaid(const std::string& message);
  // A table under assets/ read whole and given to one of the Parse forms; the reason a table is
  // refused, or the note on one read in spite of a fault, is logged as its one line (a missing file
  // has been logged by the resource reader).
  template <class Rows>
  static std::optional<Rows> ReadTable(const std::string& file,
                                       std::optional<Rows> (*parse)(std::string_view text,
                                                                    std::string_view fileName,
                                                                    std::string* message));
};

template <class Rows>
std::optional<Rows> ReadCSV::ReadTable(const std::string& file,
                                       std::optional<Rows> (*parse)(std::string_view, std::string_view,
                                                                    std::string*)) {
  const std::optional<std::string> text = engine::ReadTextResource(file);
  if (!text) return std::nullopt;
  std::string message;
  std::optional<Rows> rows = parse(*text, file, &message);
  if (!message.empty() && FirstTimeSaid(message)) engine::Log::Write(message);
  return rows;
}

}  // namespace cafe
