/*
 * Copies the balance settings from the parsed command line into a BalanceSetup, runs it, and
 * prints the formatted result before trying the JSON report, so a report that cannot be written
 * loses nothing on screen.
 */
#include "app/BalanceProgram.h"

#include <cstdio>

#include "engine/platform/AtomicFile.h"
#include "game/bot/Balance.h"

namespace cafe::app {

int RunBalanceProgram(const Options& options) {
  BalanceSetup setup;
  setup.cafe = options.cafe;
  // Options leaves days at 0 when --days is not given.
  setup.days = options.days > 0 ? options.days : 10;
  setup.seeds = options.seeds;
  setup.skill = options.botSkill;
  setup.practice = options.botPractice;
  setup.workers = options.workers;
  setup.compareItems = !options.noShopCompare;
  const BalanceResult result = RunBalance(setup);
  std::fputs(FormatBalance(setup, result).c_str(), stdout);
  std::fflush(stdout);
  // A failed run still prints and writes its report, and a good write leaves the 1 as it is.
  int status = result.error.empty() ? 0 : 1;
  if (!options.report.empty()) {
    std::string why;
    if (!engine::WriteFileAtomically(options.report, BalanceJson(setup, result).dump(2) + "\n", &why,
                                     engine::kSharedFile)) {
      std::fprintf(stderr, "catcafe: cannot write the report %s: %s\n", options.report.c_str(), why.c_str());
      status = 1;
    }
  }
  return status;
}

}  // namespace cafe::app
