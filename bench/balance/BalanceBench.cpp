// The balance runner's pace: whole café days played by the bot, headless, from the door opening to
// the end-of-day screen and on through the shop, on 1, 2, 4, ... worker processes up to one per
// core. Each worker plays three seeds of five days of café 2, so every figure is a full run's work;
// "days_per_second" is the runner's throughput and "ms_per_day" a day's cost on one worker (the
// sprites and music, made once per process before anything runs, are not counted).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <thread>

#include "engine/core/Log.h"
#include "game/art/Art.h"
#include "game/bot/Balance.h"
#include "game/sounds/Sounds.h"

namespace {

constexpr int kDays = 5;
constexpr int kSeedsPerWorker = 3;

void BM_BalanceRunner(benchmark::State& state) {
  engine::Log::SetEcho(false);
  // The sprites and the music are made once per process, before any run: not a day's cost.
  for (const std::string& name : cafe::Art::Names()) cafe::Art::Get(name);
  cafe::Sounds::WaitUntilReady();
  const int workers = static_cast<int>(state.range(0));
  cafe::BalanceSetup setup;
  setup.cafe = 2;
  setup.days = kDays;
  setup.seeds = workers * kSeedsPerWorker;
  setup.skill = 0.5f;
  setup.workers = workers;
  setup.compareItems = false;
  int days = 0;
  double seconds = 0;
  for (auto _ : state) {
    const cafe::BalanceResult result = cafe::RunBalance(setup);
    if (!result.error.empty()) state.SkipWithError(result.error.c_str());
    for (const auto& run : result.runs) days += static_cast<int>(run.size());
    seconds += result.wallSeconds;
  }
  state.counters["days_per_second"] = benchmark::Counter(days / seconds);
  state.counters["ms_per_day"] = benchmark::Counter(1000 * seconds * workers / std::max(1, days));
}

void Workers(benchmark::internal::Benchmark* bench) {
  const int cores = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  for (int w = 1; w < cores; w *= 2) bench->Arg(w);
  bench->Arg(cores);
}
BENCHMARK(BM_BalanceRunner)->Apply(Workers)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
