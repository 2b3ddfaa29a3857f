// The difficulty-table half of ReadCSV (the obstacle half is in ReadCSV.cpp):
// one DayDifficulty per line, every line a data line, at least three fields. Lines end in a line
// feed, optionally after a carriage return; the text does not end with one. The spawn rate is a
// finite count of seconds, 0 or more, the chance of a pair a percentage (0 to 101, which is
// always), and the goal is not negative. A bad line refuses the whole table, so a day is never
// set up from half of it. A table ends at its last number, so one cut short inside that number
// ("10,12,70" read as "10,12,7") reads as whole; a last goal below the one before it, where goals
// rise day by day, is the trace such a cut leaves, and gets a note (the table is used as it reads).
#include <cmath>
#include <string>

#include "engine/core/TextLines.h"
#include "game/tables/DayDifficulty.h"
#include "game/tables/ReadCSV.h"

namespace cafe {

std::optional<std::vector<DayDifficulty>> ReadCSV::ParseDifficulty(std::string_view text,
                                                                   std::string_view fileName,
                                                                   std::string* message) {
  std::vector<DayDifficulty> rows;
  int lineNumber = 0;
  auto refuse = [&](const std::string& what) -> std::optional<std::vector<DayDifficulty>> {
    if (message)
      *message =
          "Difficulty table " + std::string(fileName) + ", line " + std::to_string(lineNumber) + ": " + what;
    return std::nullopt;
  };
  for (std::string_view line : Split(text, '\n')) {
    ++lineNumber;
    if (Trim(line).empty())
      return refuse("the line is empty (a table has no empty lines, and no line break after its last line)");
    const std::vector<std::string_view> fields = Split(line, ',');
    if (fields.size() < 3) {
      return refuse("has " + std::to_string(fields.size()) + (fields.size() == 1 ? " field" : " fields") +
                    ", needs groupProbability, spawnRate, expenseAmount");
    }
    DayDifficulty row;
    const std::optional<float> groupProbability = ParseDecimal(fields[0]);
    if (!groupProbability)
      return refuse("groupProbability " + engine::QuoteForLog(Trim(fields[0])) + " is not a decimal number");
    // A chance in percent that the spawner compares with a draw from 0 to 100: 0 never a pair,
    // 101 always; beyond those the value is a mistake.
    if (*groupProbability < 0 || *groupProbability > 101)
      return refuse("groupProbability " + engine::QuoteForLog(Trim(fields[0])) +
                    " is not a percentage, 0 to 101 (101: every arrival a pair)");
    const std::optional<float> spawnRate = ParseDecimal(fields[1]);
    if (!spawnRate) return refuse("spawnRate " + engine::QuoteForLog(Trim(fields[1])) + " is not a decimal number");
    // The seconds between two arrivals: a negative (or endless) pause would stall the spawner.
    if (!std::isfinite(*spawnRate) || *spawnRate < 0)
      return refuse("spawnRate " + engine::QuoteForLog(Trim(fields[1])) + " is not a finite number of seconds, 0 or more");
    const std::optional<int32_t> expenseAmount = ParseInteger(fields[2]);
    if (!expenseAmount)
      return refuse("expenseAmount " + engine::QuoteForLog(Trim(fields[2])) + " is not a whole 32-bit number");
    if (*expenseAmount < 0)
      return refuse("expenseAmount " + engine::QuoteForLog(Trim(fields[2])) + " is a negative money goal");
    row.groupProbability = *groupProbability;
    row.spawnRate = *spawnRate;
    row.expenseAmount = *expenseAmount;
    rows.push_back(row);
  }
  if (const size_t n = rows.size(); n >= 2 && rows[n - 1].expenseAmount < rows[n - 2].expenseAmount && message) {
    *message = "Difficulty table " + std::string(fileName) + ", line " + std::to_string(n) + ": the last goal " +
               std::to_string(rows[n - 1].expenseAmount) + " is below the one before it (" +
               std::to_string(rows[n - 2].expenseAmount) + "); is the table cut short?";
  }
  return rows;
}

std::optional<std::vector<DayDifficulty>> ReadCSV::ReadDifficulty(const std::string& difficultyFile) const {
  return ReadTable(difficultyFile, &ParseDifficulty);
}

}  // namespace cafe
