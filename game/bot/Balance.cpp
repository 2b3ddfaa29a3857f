/*
 * Measures how winnable a café is by playing many headless bot runs and boiling their days down to
 * figures. RunBalance lists the jobs and has them played in this process or in forked workers;
 * each job comes back as one JSON text stored at the job's index, so the order in which workers
 * finish does not matter. The texts are parsed into day records: runs with the shop feed the row
 * figures and the stuck count, runs with fixed holdings are paired by seed to price each item. A
 * failure does not stop the summing: the first message is kept in the result's error and the days
 * that did arrive still count. The two formatters only read the finished result.
 */
#include "game/bot/Balance.h"

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <thread>
#include <tuple>

#include "engine/core/Log.h"
#include "game/art/Art.h"
#include "game/bot/HeadlessRun.h"
#include "game/saves/SceneManagement.h"
#include "game/scenes/ShopPrices.h"
#include "game/sounds/Sounds.h"

namespace cafe {
namespace {

// One run to play. `owned` is read only when `shop` is false; RunBalance fills the fields by
// position, so their order matters.
struct Job {
  int seed = 1;
  bool shop = true;
  Owned owned;  // without the shop: what the slot owns of the café's items
};

// Plays one job to its end and packs it as JSON. dump() without an indent writes no line breaks
// and escapes those inside strings, so a result is exactly one line, which is what PlayInWorkers
// splits on.
nlohmann::json PlayJob(const BalanceSetup& setup, const Job& job) {
  HeadlessRunSetup run;
  run.seed = static_cast<uint64_t>(job.seed);
  run.skill = setup.skill;
  run.practice = setup.practice;
  run.days = setup.days;
  // With the shop, café 1 starts from a new game, tutorial day and all; the others from a slot
  // that owns them. The items are compared from the café's first row past the tutorial.
  run.cafe = setup.cafe == 1 && job.shop ? 0 : setup.cafe;
  run.shop = job.shop;
  run.buyCafes = false;
  if (!job.shop) {
    using S = SceneManagement;
    // The properties are reached by offset from café 1's, so the constants of the three cafés must
    // stay consecutive and in café order: café 3 gives c = 2.
    const int c = setup.cafe - 1;
    // Each holding is written twice, as the count and as the current choice: furniture 2 sets both
    // furniture properties to 2.
    for (const auto& [property, value] :
         {std::pair{S::CAFE1_FURNITURE_COUNT + c, job.owned.furniture}, {S::CAFE1_FURNITURE + c, job.owned.furniture},
          {S::CAFE1_SKATE_COUNT + c, job.owned.skates}, {S::CAFE1_SKATES + c, job.owned.skates}})
      run.settings.emplace_back(S::Key(0, property), value);
  }
  const HeadlessRunResult result = PlayHeadless(run);
  nlohmann::json out;
  out["seed"] = job.seed;
  out["shop"] = job.shop;
  out["error"] = result.error;
  out["days"] = nlohmann::json::array();
  // RunBalance rebuilds the days with DayRecord::FromJson, even with a single worker, so a field
  // that ToJson or FromJson leaves out never reaches the figures.
  for (const DayRecord& d : result.days) out["days"].push_back(nlohmann::json(d.ToJson()));
  return out;
}

// A write to a pipe may take only part of the text or be interrupted by a signal, so it goes on
// from `done` until everything is out. False means the pipe failed and the rest was not sent.
bool WriteAll(int fd, const std::string& text) {
  size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

// Takes a copy because it sorts. An even count averages the middle two: 1, 3, 5, 9 gives 4. No
// values give 0.
double Median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const size_t n = values.size();
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// Plays the jobs in worker processes; each result line lands in `lines` at its job's index.
std::string PlayInWorkers(const BalanceSetup& setup, const std::vector<Job>& jobs, int workers,
                          std::vector<std::string>& lines) {
  // The parent's side of one child process. `fd` is the reading end of its pipe, -1 before the
  // start and after the end; `jobs` and `next` together tell which job the next line belongs to.
  struct Worker {
    pid_t pid = -1;
    int fd = -1;
    std::string buffer;
    std::vector<size_t> jobs;  // in the order it plays them
    size_t next = 0;           // results received
  };
  // Every sprite and sound made once here, before the workers start: they share them, and no
  // worker starts the music renderer's threads of its own (threads do not survive a fork).
  for (const std::string& name : Art::Names()) Art::Get(name);
  Sounds::WaitUntilReady();
  std::vector<Worker> pool(static_cast<size_t>(workers));
  // Jobs are dealt out in turn: with 3 workers the first plays jobs 0, 3, 6 and so on. The split
  // is fixed before the fork, so no job numbers need to travel through the pipes.
  for (size_t j = 0; j < jobs.size(); ++j) pool[j % pool.size()].jobs.push_back(j);
  // Text still waiting in the stdio buffers would be copied into every child and could be printed
  // a second time from there.
  std::fflush(stdout);
  std::fflush(stderr);
  for (Worker& w : pool) {
    int ends[2];
    if (::pipe(ends) != 0) return std::string("cannot make a pipe: ") + std::strerror(errno);
    const pid_t pid = ::fork();
    if (pid < 0) return std::string("cannot start a worker: ") + std::strerror(errno);
    if (pid == 0) {
      ::close(ends[0]);
      // The child has inherited the reading ends of the workers started before it. If it kept them
      // open, those workers' writes would not fail once the parent had stopped reading.
      for (const Worker& other : pool) {
        if (other.fd >= 0) ::close(other.fd);
      }
      engine::Log::SetEcho(false);  // fifteen workers' log lines would bury the table
      for (size_t j : w.jobs) {
        // _exit skips the exit handlers and static destructors inherited from the parent, which
        // are the parent's to run. Status 3 turns up in the parent's error message.
        if (!WriteAll(ends[1], PlayJob(setup, jobs[j]).dump() + "\n")) ::_exit(3);
      }
      ::close(ends[1]);
      ::_exit(0);
    }
    ::close(ends[1]);
    // The parent's copy of the writing end is closed before the next fork, so this worker holds
    // the only one and its exit shows up as end of file.
    w.pid = pid;
    w.fd = ends[0];
  }

  std::string error;
  // Pipes that have not reached their end. All are read side by side, because a worker whose pipe
  // is full blocks until somebody reads it.
  size_t open = pool.size();
  while (open > 0) {
    // Rebuilt each round so that finished workers drop out; owners[i] is the worker behind fds[i].
    std::vector<pollfd> fds;
    std::vector<Worker*> owners;
    for (Worker& w : pool) {
      if (w.fd < 0) continue;
      fds.push_back({w.fd, POLLIN, 0});
      owners.push_back(&w);
    }
    if (::poll(fds.data(), fds.size(), -1) < 0) {
      if (errno == EINTR) continue;
      error = std::string("cannot wait for the workers: ") + std::strerror(errno);
      break;
    }
    for (size_t i = 0; i < fds.size(); ++i) {
      // A hang-up can arrive while the last lines are still in the pipe, so it leads to a read as
      // well; only a read that returns nothing closes the worker.
      if (!(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
      Worker& w = *owners[i];
      char chunk[65536];
      const ssize_t n = ::read(w.fd, chunk, sizeof chunk);
      if (n < 0 && errno == EINTR) continue;
      // End of file and a read error are treated alike. Lines that never came stay empty in
      // `lines`, and RunBalance notices them when it parses.
      if (n <= 0) {
        ::close(w.fd);
        w.fd = -1;
        --open;
        continue;
      }
      w.buffer.append(chunk, static_cast<size_t>(n));
      // A chunk may hold several lines or only part of one. With "a\nb" in the buffer, a is stored
      // and b waits for its line break.
      for (size_t end; (end = w.buffer.find('\n')) != std::string::npos;) {
        // Lines come in the order of w.jobs, so the count of lines received picks the job's index.
        // Lines beyond the last job are dropped.
        if (w.next < w.jobs.size()) lines[w.jobs[w.next++]] = w.buffer.substr(0, end);
        w.buffer.erase(0, end + 1);
      }
    }
  }
  // The pipe is closed before the wait: if polling broke off, a worker still writing then fails
  // instead of blocking, and waitpid can return. waitpid also stands before the error test, so
  // every worker is reaped even when an error is already noted.
  for (Worker& w : pool) {
    if (w.fd >= 0) ::close(w.fd);
    int status = 0;
    if (w.pid > 0 && ::waitpid(w.pid, &status, 0) == w.pid && error.empty()) {
      if (WIFSIGNALED(status)) {
        error = "a worker was stopped by signal " + std::to_string(WTERMSIG(status));
      } else if (WIFEXITED(status) && WEXITSTATUS(status) != 0) {
        error = "a worker ended with status " + std::to_string(WEXITSTATUS(status));
      }
    }
  }
  return error;
}

nlohmann::ordered_json StageJson(const StageSeconds& seconds) {
  nlohmann::ordered_json out;
  for (size_t i = 0; i < kVisitStages.size(); ++i) out[kVisitStages[i]] = std::round(seconds[i] * 10) / 10;
  return out;
}

}  // namespace

// Unlike the plain share, the interval stays sensible with few days: 8 won of 10 gives a centre of
// 0.717 and a half width of 0.227, so about 49 to 94 %. The limits keep rounding from passing 0 or
// 100, and no days give 0 to 0.
std::pair<double, double> WilsonInterval(int won, int days) {
  if (days <= 0) return {0, 0};
  constexpr double z = 1.96;
  const double n = days, p = won / n;
  const double centre = (p + z * z / (2 * n)) / (1 + z * z / n);
  const double half = z * std::sqrt(p * (1 - p) / n + z * z / (4 * n * n)) / (1 + z * z / n);
  return {100 * std::max(0.0, centre - half), 100 * std::min(1.0, centre + half)};
}

// Counts each run at most once. `got` stays set, so a win after ten barren days does not clear the
// run, while nine barren days, a purchase and nine more never reach the limit.
int StuckRuns(const std::vector<std::vector<DayRecord>>& runs) {
  int stuck = 0;
  for (const std::vector<DayRecord>& run : runs) {
    int without = 0;
    bool got = false;
    for (const DayRecord& d : run) {
      without = d.won || !d.bought.empty() ? 0 : without + 1;
      got = got || without >= kStuckDays;
    }
    stuck += got ? 1 : 0;
  }
  return stuck;
}

// Groups the days by row, adds up totals in one pass over each group, then turns them into rates.
// The spike and easier flags look at the row summed up just before, so rows must be handled in
// table order.
std::vector<RowFigures> SumUpRows(const std::vector<DayRecord>& days) {
  // Rows in table order, the days past the end after the last row.
  std::map<std::pair<int, bool>, std::vector<const DayRecord*>> byRow;
  // The flag marks a level past the row it was played on: level 12 on row 10 gets the key (10,
  // true), shown as "10+". False sorts before true, so "10" comes first, and the numeric key puts
  // row 2 before row 10.
  for (const DayRecord& d : days) byRow[std::make_pair(d.row, d.level > d.row)].push_back(&d);
  std::vector<RowFigures> rows;
  // A group exists only because a day was put in it, so the divisions by f.days below never meet
  // zero.
  for (const auto& [key, list] : byRow) {
    RowFigures f;
    f.row = std::to_string(key.first) + (key.second ? "+" : "");
    f.days = static_cast<int>(list.size());
    std::vector<double> earned, goals, couldPay;
    int angry = 0, sentHome = 0, customers = 0, orders = 0, pickups = 0;
    double tableFull = 0, tableAll = 0, kitchen = 0, counter = 0, walked = 0, idle = 0, span = 0;
    for (const DayRecord* d : list) {
      const DayTimes& t = d->times;
      couldPay.push_back(t.couldPay);
      for (const auto& [kind, k] : t.kinds) {
        customers += k.customers;
        // Holds sums over all kinds of customer for now; they become seconds per customer after
        // the loop.
        for (size_t i = 0; i < k.seconds.size(); ++i) f.stageSeconds[i] += k.seconds[i];
      }
      tableFull += t.tableFullSeconds;
      tableAll += t.tableFullSeconds + t.tableEmptySeconds;
      orders += t.orders;
      kitchen += t.kitchenSeconds;
      pickups += t.pickups;
      counter += t.counterSeconds;
      walked += t.waiterWalked;
      idle += t.waiterIdleSeconds;
      span += t.waiterIdleSeconds + t.waiterWalkingSeconds;
      f.won += d->won ? 1 : 0;
      // Perfect service: everyone who came was served, at a perfect rating; such a day lost means
      // the goal asked more than the arrivals could pay.
      const bool perfect = d->angry == 0 && d->ranOut.empty() && d->sentHome.empty() &&
                           d->meanRating >= 9 - 1e-9 && d->served > 0;
      if (!d->won && perfect) ++f.lostWithPerfectService;
      // Judges each day against its own arrivals, while thinMargin below compares the row's
      // medians. The tiny allowance keeps a goal of exactly 85 against 100 from counting through
      // rounding.
      if (d->times.couldPay > 0 && d->goal > kMargin * d->times.couldPay + 1e-9) ++f.thinDays;
      earned.push_back(d->earned);
      goals.push_back(d->goal);
      angry += d->angry;
      for (const auto& [kind, count] : d->sentHome) sentHome += count;
      for (const PatienceRanOut& r : d->ranOut) {
        if (r.stage == "line") ++f.ranOutInLine;
        if (r.stage == "waving") ++f.ranOutWaving;
        if (r.stage == "food") ++f.ranOutForFood;
      }
    }
    f.winRate = 100.0 * f.won / f.days;
    std::tie(f.winLow, f.winHigh) = WilsonInterval(f.won, f.days);
    f.medianEarned = Median(earned);
    f.medianGoal = Median(goals);
    f.angryPerDay = static_cast<double>(angry) / f.days;
    f.sentHomePerDay = static_cast<double>(sentHome) / f.days;
    f.nobodyWins = f.won == 0;
    f.medianCouldPay = Median(couldPay);
    f.thinMargin = f.medianCouldPay > 0 && f.medianGoal > kMargin * f.medianCouldPay + 1e-9;
    // Totals are divided by totals here and below, so a busy day weighs more than a quiet one. A
    // row without customers, orders or pickups gives 0 instead of a division by zero.
    for (double& seconds : f.stageSeconds) seconds = customers > 0 ? seconds / customers : 0;
    f.tablesFull = tableAll > 0 ? 100 * tableFull / tableAll : 0;
    f.kitchenSeconds = orders > 0 ? kitchen / orders : 0;
    f.counterSeconds = pickups > 0 ? counter / pickups : 0;
    f.walkedPerDay = walked / f.days;
    f.waiterIdle = span > 0 ? 100 * idle / span : 0;
    // The row before is the previous one that has days, not necessarily the next lower number. A
    // fall from 60 to 35 % is a spike, one from 60 to 40 % is not.
    if (!rows.empty() && rows.back().winRate - f.winRate > 20) f.spike = true;
    // The intervals must not overlap: 45-80 % after 20-40 % is easier, 35-80 % is not.
    if (!rows.empty() && f.winLow > rows.back().winHigh) f.easier = true;
    rows.push_back(f);
  }
  return rows;
}

std::vector<ShopItem> ShopItems(int cafe) {
  // The price tables hold three entries per café, the first of which is not sold here: café 2
  // starts at 3, so its items take entries 4 and 5. A café out of range is clamped to 1-3.
  const size_t at = static_cast<size_t>(3 * (std::clamp(cafe, 1, 3) - 1));
  // The second of each kind is compared with owning the first, so its figures show only what the
  // step from one to the other adds.
  return {{"furniture 1", kFurniturePrices[at + 1], {1, 0}, {0, 0}},
          {"furniture 2", kFurniturePrices[at + 2], {2, 0}, {1, 0}},
          {"skates 1", kSkatePrices[at + 1], {0, 1}, {0, 0}},
          {"skates 2", kSkatePrices[at + 2], {0, 2}, {0, 1}}};
}

// Relies on both lists holding the same seed at the same index, which RunBalance ensures by adding
// runs in job order. When one run is shorter, the other's surplus days are left out: 10 against 7
// compares 7.
ItemFigures SumUpItem(const ShopItem& item, const std::vector<std::vector<DayRecord>>& with,
                      const std::vector<std::vector<DayRecord>>& without) {
  ItemFigures f;
  f.item = item.name;
  f.price = item.price;
  int extra = 0, wonWith = 0, wonWithout = 0;
  // Seed by seed, day by day, as far as both runs went.
  for (size_t s = 0; s < with.size() && s < without.size(); ++s) {
    for (size_t d = 0; d < with[s].size() && d < without[s].size(); ++d) {
      ++f.days;
      extra += with[s][d].booked - without[s][d].booked;
      wonWith += with[s][d].won ? 1 : 0;
      wonWithout += without[s][d].won ? 1 : 0;
    }
  }
  if (f.days == 0) return f;
  f.wonWith = 100.0 * wonWith / f.days;
  f.wonWithout = 100.0 * wonWithout / f.days;
  f.extraPerDay = static_cast<double>(extra) / f.days;
  // At a price of 300 and 40 more a day this is 7.5 days. An item that adds nothing, or loses
  // money, keeps 0, which FormatBalance prints as "never paid back".
  if (f.extraPerDay > 0) f.paybackDays = f.price / f.extraPerDay;
  return f;
}

void MarkDominant(std::vector<ItemFigures>& items) {
  const auto perDollar = [](const ItemFigures& f) { return f.price > 0 ? f.extraPerDay / f.price : 0; };
  for (ItemFigures& f : items) {
    // A lone item has nothing to be compared with and is never marked.
    f.dominates = items.size() > 1 && perDollar(f) > 0;
    for (const ItemFigures& other : items) {
      if (&other != &f && perDollar(f) < 2 * perDollar(other)) f.dominates = false;
    }
  }
}

BalanceResult RunBalance(const BalanceSetup& setup) {
  const auto started = std::chrono::steady_clock::now();
  BalanceResult result;
  std::vector<Job> jobs;
  // Every holding an item is compared with or against, once per seed.
  std::vector<Owned> holdings;
  if (setup.compareItems) {
    for (const ShopItem& item : ShopItems(setup.cafe)) {
      for (const Owned& o : {item.with, item.without}) {
        // Neighbouring items share holdings, so duplicates are skipped: the four items need five
        // holdings, not eight, which makes six jobs per seed with the shop run.
        if (std::find(holdings.begin(), holdings.end(), o) == holdings.end()) holdings.push_back(o);
      }
    }
  }
  for (int s = 1; s <= setup.seeds; ++s) {
    jobs.push_back({s, true, {}});
    for (const Owned& o : holdings) jobs.push_back({s, false, o});
  }
  // hardware_concurrency may return 0 when the number is unknown.
  const int cores = std::max(1u, std::thread::hardware_concurrency());
  // More workers than jobs would have nothing to play. The inner max keeps the upper limit at 1
  // when there are no jobs, as clamp needs a range that is not reversed.
  result.workers =
      std::clamp(setup.workers > 0 ? setup.workers : cores, 1, std::max(1, static_cast<int>(jobs.size())));
  std::vector<std::string> lines(jobs.size());
  if (result.workers == 1) {
    // Goes through the same JSON text as the workers' results, so one parsing loop serves both
    // ways.
    for (size_t j = 0; j < jobs.size(); ++j) lines[j] = PlayJob(setup, jobs[j]).dump();
  } else {
    result.error = PlayInWorkers(setup, jobs, result.workers, lines);
  }

  std::vector<DayRecord> all;
  for (size_t j = 0; j < jobs.size(); ++j) {
    // With exceptions off, an empty or cut-off line gives a discarded value instead of throwing.
    const nlohmann::json line = nlohmann::json::parse(lines[j], nullptr, false);
    std::vector<DayRecord> days;
    if (line.is_discarded() || !line.contains("days")) {
      if (result.error.empty()) result.error = "seed " + std::to_string(jobs[j].seed) + " sent back no days";
    } else {
      if (result.error.empty() && !line.value("error", "").empty())
        result.error = "seed " + std::to_string(jobs[j].seed) + ": " + line.value("error", "");
      // Days played before a run's error are still used, and a record that FromJson can't read is
      // skipped.
      for (const auto& day : line["days"]) {
        if (auto record = DayRecord::FromJson(day)) days.push_back(std::move(*record));
      }
    }
    // A run is added even when it came back without days. Leaving it out would shift the later
    // seeds and break the pairing in SumUpItem and the seed numbers in BalanceJson.
    if (jobs[j].shop) {
      // The days are copied here first, because the next step moves them away.
      all.insert(all.end(), days.begin(), days.end());
      result.runs.push_back(std::move(days));
    } else {
      result.ownedRuns[jobs[j].owned].push_back(std::move(days));
    }
  }
  result.rows = SumUpRows(all);
  if (setup.compareItems) {
    for (const ShopItem& item : ShopItems(setup.cafe))
      result.items.push_back(SumUpItem(item, result.ownedRuns[item.with], result.ownedRuns[item.without]));
    // Has to wait until all items are summed up, as each is measured against the others.
    MarkDominant(result.items);
  }
  result.stuckRuns = StuckRuns(result.runs);
  result.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  return result;
}

std::string FormatBalance(const BalanceSetup& setup, const BalanceResult& result) {
  std::string out;
  // snprintf cuts a line that is too long for this; the flags, which can grow with the rows, are
  // joined in a std::string instead.
  char line[320];
  // Counts the days that were summed up, which can be fewer than seeds times days when a run ended
  // early.
  int days = 0;
  for (const RowFigures& r : result.rows) days += r.days;
  std::snprintf(line, sizeof line,
                "Café %d, bot skill %.2f%s: %d seeds x %d days (%d days) on %d workers in %.1f s\n",
                setup.cafe, setup.skill, setup.practice ? " on day 1, rising with practice" : "", setup.seeds,
                setup.days, days, result.workers, result.wallSeconds);
  out += line;
  out += "  row  days   won (95 % interval)  median earned / goal / could pay  angry/day  ran out: line waving "
         "food  sent home/day  lost, perfect\n";
  std::vector<std::string> flags;
  for (const RowFigures& r : result.rows) {
    // The table has room for one mark per row, so the first that applies wins; the flags gathered
    // below name every one. A row nobody wins that is also a spike shows NOBODY WINS but appears
    // in both flags.
    std::snprintf(line, sizeof line,
                  "%5s %5d %4.0f%% (%3.0f-%3.0f%%)    %7.0f / %-5.0f / %-5.0f (goal %3.0f%%)  %9.2f %14d %6d %4d "
                  "%14.2f %14d%s\n",
                  r.row.c_str(), r.days, r.winRate, r.winLow, r.winHigh, r.medianEarned, r.medianGoal,
                  r.medianCouldPay, r.medianCouldPay > 0 ? 100 * r.medianGoal / r.medianCouldPay : 0.0,
                  r.angryPerDay, r.ranOutInLine, r.ranOutWaving, r.ranOutForFood, r.sentHomePerDay,
                  r.lostWithPerfectService,
                  r.nobodyWins   ? "  NOBODY WINS"
                  : r.spike      ? "  SPIKE"
                  : r.easier     ? "  EASIER"
                  : r.thinMargin ? "  THIN MARGIN"
                                 : "");
    out += line;
    if (r.spike) flags.push_back("row " + r.row + " is a spike");
    if (r.nobodyWins) flags.push_back("nobody wins row " + r.row);
    if (r.easier) flags.push_back("row " + r.row + " is easier than the row before");
    if (r.lostWithPerfectService > 0)
      flags.push_back(std::to_string(r.lostWithPerfectService) + " days of row " + r.row +
                      " lost with perfect service");
    if (r.thinMargin)
      flags.push_back("row " + r.row + "'s goal is above " + std::to_string(static_cast<int>(kMargin * 100)) +
                      " % of what its arrivals could pay");
  }
  int thinDays = 0;
  std::string thinRows;
  for (const RowFigures& r : result.rows) {
    thinDays += r.thinDays;
    // Builds a list such as "3: 2, 4: 1", the row and then its number of thin days.
    if (r.thinDays > 0) thinRows += (thinRows.empty() ? "" : ", ") + r.row + ": " + std::to_string(r.thinDays);
  }
  out += "  days whose goal was above " + std::to_string(static_cast<int>(kMargin * 100)) +
         " % of what that day's arrivals could pay: " + std::to_string(thinDays) + " of " + std::to_string(days) +
         (thinRows.empty() ? "" : " (" + thinRows + ")") + "\n";
  if (result.stuckRuns > 0)
    flags.push_back(std::to_string(result.stuckRuns) + " runs stuck (" + std::to_string(kStuckDays) +
                    " days without a win or a purchase)");
  if (flags.empty()) {
    out += "  no spike, no row easier than the one before, no day lost with perfect service, no thin margin, "
           "nobody stuck\n";
  } else {
    std::string joined;
    for (const std::string& f : flags) joined += (joined.empty() ? "" : "; ") + f;
    out += "  flags: " + joined + "\n";
  }
  out += "  where the time went (seconds a customer spends in each stage; tables; kitchen; waiter):\n";
  out += "  row   line walking reading waving  food eating paying  tables full  kitchen counter  walked/day  "
         "waiter idle\n";
  for (const RowFigures& r : result.rows) {
    const StageSeconds& st = r.stageSeconds;
    // The stage columns are taken by index, so the heading above must follow the order of
    // StageSeconds.
    std::snprintf(line, sizeof line,
                  "%5s %6.1f %7.1f %7.1f %6.1f %5.1f %6.1f %6.1f %11.0f%% %7.1fs %6.1fs %11.0f %11.0f%%\n",
                  r.row.c_str(), st[0], st[1], st[2], st[3], st[4], st[5], st[6], r.tablesFull, r.kitchenSeconds,
                  r.counterSeconds, r.walkedPerDay, r.waiterIdle);
    out += line;
  }
  if (setup.compareItems && !result.items.empty()) {
    out += "  each item, the same seeds without the shop from row 1, with it and without it:\n";
    for (const ItemFigures& f : result.items) {
      // The payback is rounded up to whole days, 7.5 to 8. The temporary string behind c_str()
      // lives until the snprintf call has ended, so the pointer holds long enough.
      std::snprintf(line, sizeof line,
                    "  %-12s $%-4d won %3.0f%% -> %3.0f%% over %d days, %+6.2f booked a day, %s%s\n",
                    f.item.c_str(), f.price, f.wonWithout, f.wonWith, f.days, f.extraPerDay,
                    f.paybackDays > 0 ? ("paid back in " + std::to_string(static_cast<int>(std::ceil(f.paybackDays))) +
                                         " days")
                                            .c_str()
                                      : "never paid back",
                    f.dominates ? "  DOMINATES" : "");
      out += line;
    }
  }
  if (!result.error.empty()) out += "  ERROR: " + result.error + "\n";
  return out;
}

// The ordered JSON type keeps the keys in the order written here. The rounding touches only the
// report, not the figures in `result`.
nlohmann::ordered_json BalanceJson(const BalanceSetup& setup, const BalanceResult& result) {
  nlohmann::ordered_json out;
  out["cafe"] = setup.cafe;
  out["skill"] = setup.skill;
  out["practice"] = setup.practice;
  out["seeds"] = setup.seeds;
  out["days"] = setup.days;
  out["rows"] = nlohmann::ordered_json::array();
  for (const RowFigures& r : result.rows) {
    // The library turns a braced list of string-and-value pairs into an object and other lists
    // into an array, which is why win_interval, with its two numbers, becomes an array.
    out["rows"].push_back(
        {{"row", r.row},
         {"days", r.days},
         {"won", r.won},
         {"win_rate", std::round(r.winRate * 10) / 10},
         {"win_interval", {std::round(r.winLow * 10) / 10, std::round(r.winHigh * 10) / 10}},
         {"lost_with_perfect_service", r.lostWithPerfectService},
         {"sent_home_per_day", std::round(r.sentHomePerDay * 100) / 100},
         {"easier", r.easier},
         {"median_earned", r.medianEarned},
         {"median_goal", r.medianGoal},
         {"angry_per_day", std::round(r.angryPerDay * 100) / 100},
         {"ran_out", {{"line", r.ranOutInLine}, {"waving", r.ranOutWaving}, {"food", r.ranOutForFood}}},
         {"spike", r.spike},
         {"nobody_wins", r.nobodyWins},
         {"median_could_pay", r.medianCouldPay},
         {"thin_margin", r.thinMargin},
         {"thin_days", r.thinDays},
         {"stage_seconds", StageJson(r.stageSeconds)},
         {"tables_full_percent", std::round(r.tablesFull * 10) / 10},
         {"kitchen_seconds", std::round(r.kitchenSeconds * 100) / 100},
         {"counter_seconds", std::round(r.counterSeconds * 100) / 100},
         {"waiter_walked_per_day", std::round(r.walkedPerDay)},
         {"waiter_idle_percent", std::round(r.waiterIdle * 10) / 10}});
  }
  // The key is missing, not empty, when items were not compared, so a reader of the report must
  // allow for that.
  if (setup.compareItems) {
    out["items"] = nlohmann::ordered_json::array();
    for (const ItemFigures& f : result.items) {
      out["items"].push_back({{"item", f.item},
                              {"price", f.price},
                              {"days", f.days},
                              {"won_without", std::round(f.wonWithout * 10) / 10},
                              {"won_with", std::round(f.wonWith * 10) / 10},
                              {"extra_booked_per_day", std::round(f.extraPerDay * 100) / 100},
                              {"payback_days", std::round(f.paybackDays * 10) / 10},
                              {"dominates", f.dominates}});
    }
  }
  // Only the runs with the shop are written out day by day; those with fixed holdings show up
  // through the items' figures.
  out["runs"] = nlohmann::ordered_json::array();
  for (size_t i = 0; i < result.runs.size(); ++i) {
    nlohmann::ordered_json run;
    // Seeds start at 1 and runs are stored in seed order, so the run at index 0 is seed 1.
    run["seed"] = static_cast<int>(i + 1);
    run["days"] = nlohmann::ordered_json::array();
    for (const DayRecord& d : result.runs[i]) run["days"].push_back(d.ToJson());
    out["runs"].push_back(std::move(run));
  }
  out["stuck_runs"] = result.stuckRuns;
  // Present only after a failure; the figures above then cover just the days that came back.
  if (!result.error.empty()) out["error"] = result.error;
  return out;
}

}  // namespace cafe
