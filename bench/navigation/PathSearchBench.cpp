// The path search's cost on two floors, and the same searches by the plain search that the
// differential test holds it to (tests/game/navigation/LiteralPathSearch.h), for the ratio:
// - the café floor: 40 x 20 cells of 4.125 units with café 1's furniture, from the door at the
//   lower right to the counter at the upper left;
// - a 256 x 256 grid with 30 % random walls (seeded), corner to corner.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <random>

#include "game/navigation/PathFinding.h"
#include "game/tables/ReadCSV.h"
#include "tests/game/navigation/LiteralPathSearch.h"

namespace {

constexpr float kCafeCell = 4.125f;

struct Floor {
  int width, height;
  float cellSize;
  std::vector<std::pair<int, int>> walls;
  engine::Vector3 from, to;
};

Floor CafeFloor() {
  Floor floor{40, 20, kCafeCell, {}, {}, {}};
  const auto numbers = cafe::ReadCSV().ReadObstacles("tables/cafe1_obstacles.csv");
  if (!numbers) {
    std::fprintf(stderr, "bench_navigation: café 1's obstacle table is missing\n");
    std::exit(1);
  }
  for (size_t i = 0; i + 1 < numbers->size(); i += 2)
    floor.walls.emplace_back((*numbers)[i], (*numbers)[i + 1]);
  floor.from = {39.5f * kCafeCell, 0.5f * kCafeCell, 0};  // the door
  floor.to = {7.5f * kCafeCell, 16.5f * kCafeCell, 0};    // in front of the counter
  return floor;
}

Floor RandomFloor() {
  Floor floor{256, 256, 1.f, {}, {0.5f, 0.5f, 0}, {255.5f, 255.5f, 0}};
  std::mt19937 random(20240611);
  std::bernoulli_distribution wall(0.3);
  for (int x = 0; x < 256; ++x) {
    for (int y = 0; y < 256; ++y) {
      const bool corner = (x < 2 && y < 2) || (x > 253 && y > 253);
      if (!corner && wall(random)) floor.walls.emplace_back(x, y);
    }
  }
  return floor;
}

const Floor& Get(int which) {
  static const Floor cafe = CafeFloor();
  static const Floor random = RandomFloor();
  return which == 0 ? cafe : random;
}

void FastSearch(benchmark::State& state) {
  const Floor& floor = Get(static_cast<int>(state.range(0)));
  cafe::PathFinding finder(floor.width, floor.height, floor.cellSize, {0, 0, 0});
  for (const auto& [x, y] : floor.walls) finder.GetNode(x, y)->isWalkable = false;
  size_t points = 0;
  for (auto _ : state) {
    auto route = finder.FindPath(floor.from, floor.to);
    points = route ? route->size() : 0;
    benchmark::DoNotOptimize(route);
  }
  if (points == 0) state.SkipWithError("no route on this floor");
  state.counters["route_cells"] = static_cast<double>(points);
}

void LiteralSearch(benchmark::State& state) {
  const Floor& floor = Get(static_cast<int>(state.range(0)));
  literal::PathSearch search(floor.width, floor.height, floor.cellSize, {0, 0, 0});
  for (const auto& [x, y] : floor.walls) search.SetWalkable(x, y, false);
  size_t points = 0;
  for (auto _ : state) {
    auto route = search.FindPath(floor.from, floor.to);
    points = route ? route->size() : 0;
    benchmark::DoNotOptimize(route);
  }
  if (points == 0) state.SkipWithError("no route on this floor");
  state.counters["route_cells"] = static_cast<double>(points);
}

// Argument 0: the café floor, 40 x 20 with furniture; 1: the 256 x 256 grid with random walls.
BENCHMARK(FastSearch)->ArgName("floor")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(LiteralSearch)->ArgName("floor")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
