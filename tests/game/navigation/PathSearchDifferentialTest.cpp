// The fast path finder against the plain one (LiteralPathSearch.h) on thousands of seeded random
// floors: random sizes up to 64 x 64, random walls, starts and ends inside, on blocked cells and
// off the grid (near and beyond the 25-cell reach). Several searches run on each floor, with
// walls changed between them, so the fast finder's reuse of its nodes and heap across searches is
// exercised too. Every route must match node for node, or be none in both.
#include <gtest/gtest.h>

#include <random>
#include <sstream>

#include "game/navigation/PathFinding.h"
#include "game/tables/ReadCSV.h"
#include "tests/game/navigation/LiteralPathSearch.h"

namespace cafe {
namespace {

// A fixed number of floors, so every run checks the same cases whatever the machine's speed.
// Sanitizer builds run several times slower and check the first part of the same sequence.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define CATCAFE_TEST_UNDER_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(CATCAFE_TEST_UNDER_ASAN)
constexpr int kFloors = 600;
#else
constexpr int kFloors = 3000;
#endif
constexpr int kSearchesPerFloor = 4;

struct Floor {
  int width, height;
  float cellSize;
  engine::Vector3 origin;
};

// A world position in cell (x, y), anywhere inside it.
engine::Vector3 InCell(const Floor& f, int x, int y, std::mt19937& random) {
  std::uniform_real_distribution<float> inside(0.05f, 0.95f);
  return {f.origin.x + (static_cast<float>(x) + inside(random)) * f.cellSize,
          f.origin.y + (static_cast<float>(y) + inside(random)) * f.cellSize, 0};
}

// A cell for an end of a search: mostly on the grid, sometimes just off it, sometimes far off.
std::pair<int, int> PickCell(const Floor& f, std::mt19937& random) {
  const int kind = std::uniform_int_distribution<int>(0, 9)(random);
  if (kind < 7) {
    return {std::uniform_int_distribution<int>(0, f.width - 1)(random),
            std::uniform_int_distribution<int>(0, f.height - 1)(random)};
  }
  const int reach = kind < 9 ? 10 : 40;
  return {std::uniform_int_distribution<int>(-reach, f.width - 1 + reach)(random),
          std::uniform_int_distribution<int>(-reach, f.height - 1 + reach)(random)};
}

std::string Describe(const Floor& f, const literal::PathSearch& oracle, int seed) {
  std::ostringstream out;
  out << "floor seed " << seed << ", " << f.width << " x " << f.height;
  (void)oracle;
  return out.str();
}

TEST(PathSearchDifferential, SameRoutesAsThePlainSearchOnRandomFloors) {
  int floorsChecked = 0, routesFound = 0, noRoutes = 0;
  for (int seed = 1; seed <= kFloors; ++seed) {
    std::mt19937 random(static_cast<unsigned>(seed));
    Floor f;
    f.width = std::uniform_int_distribution<int>(1, 64)(random);
    f.height = std::uniform_int_distribution<int>(1, 64)(random);
    f.cellSize = seed % 3 == 0 ? 10.f : 4.125f;
    f.origin = {std::uniform_real_distribution<float>(-20, 20)(random),
                std::uniform_real_distribution<float>(-20, 20)(random), seed % 2 ? 0.f : -3.f};
    const float wallDensity = std::uniform_real_distribution<float>(0, 0.5f)(random);

    PathFinding fast(f.width, f.height, f.cellSize, f.origin);
    literal::PathSearch oracle(f.width, f.height, f.cellSize, f.origin);
    auto setWall = [&](int x, int y, bool blocked) {
      fast.GetNode(x, y)->isWalkable = !blocked;
      oracle.SetWalkable(x, y, !blocked);
    };
    std::bernoulli_distribution wall(wallDensity);
    for (int x = 0; x < f.width; ++x) {
      for (int y = 0; y < f.height; ++y) setWall(x, y, wall(random));
    }

    for (int s = 0; s < kSearchesPerFloor; ++s) {
      const auto [sx, sy] = PickCell(f, random);
      const auto [ex, ey] = PickCell(f, random);
      const engine::Vector3 start = InCell(f, sx, sy, random);
      const engine::Vector3 end = InCell(f, ex, ey, random);
      const auto expected = oracle.FindPath(start, end);
      const auto actual = fast.FindPath(start, end);
      ASSERT_EQ(expected.has_value(), actual.has_value())
          << Describe(f, oracle, seed) << ", search " << s << " from cell (" << sx << "," << sy << ") to ("
          << ex << "," << ey << ")";
      if (expected) {
        ASSERT_EQ(*expected, *actual) << Describe(f, oracle, seed) << ", search " << s;
        ++routesFound;
      } else {
        ++noRoutes;
      }
      // The grid form too, from and to any cell on the grid, blocked ones included.
      const int ax = std::uniform_int_distribution<int>(0, f.width - 1)(random);
      const int ay = std::uniform_int_distribution<int>(0, f.height - 1)(random);
      const int bx = std::uniform_int_distribution<int>(0, f.width - 1)(random);
      const int by = std::uniform_int_distribution<int>(0, f.height - 1)(random);
      const auto expectedCells = oracle.FindPath(ax, ay, bx, by);
      const auto actualNodes = fast.FindPath(ax, ay, bx, by);
      ASSERT_EQ(expectedCells.has_value(), actualNodes.has_value()) << Describe(f, oracle, seed);
      if (expectedCells) {
        std::vector<std::pair<int, int>> actualCells;
        for (const PathNode* n : *actualNodes) actualCells.emplace_back(n->x, n->y);
        ASSERT_EQ(*expectedCells, actualCells) << Describe(f, oracle, seed) << ", grid search " << s;
      }
      // Move a few walls before the next search, as obstacles and developer clicks do.
      for (int w = 0; w < 3; ++w) {
        setWall(std::uniform_int_distribution<int>(0, f.width - 1)(random),
                std::uniform_int_distribution<int>(0, f.height - 1)(random), wall(random));
      }
    }
    ++floorsChecked;
  }
  // The comparison means something only when both outcomes occur often.
  EXPECT_GT(routesFound, floorsChecked);
  EXPECT_GT(noRoutes, floorsChecked / 20);
  std::printf("%d floors, %d routes, %d without a route\n", floorsChecked, routesFound, noRoutes);
}

// The three cafés' own floors (40 x 20 with their furniture), from the door cell to every cell,
// and a large floor like the benchmark's, where the open set grows to thousands of nodes.
TEST(PathSearchDifferential, SameRoutesOnTheCafeFloorsAndOnALargeFloor) {
  for (const char* cafe : {"1", "2", "3"}) {
    const auto numbers = ReadCSV().ReadObstacles(std::string("tables/cafe") + cafe + "_obstacles.csv");
    ASSERT_TRUE(numbers) << "café " << cafe;
    PathFinding fast(40, 20, 4.125f, {0, 0, 0});
    literal::PathSearch oracle(40, 20, 4.125f, {0, 0, 0});
    for (size_t i = 0; i + 1 < numbers->size(); i += 2) {
      if (PathNode* node = fast.GetNode((*numbers)[i], (*numbers)[i + 1])) node->isWalkable = false;
      oracle.SetWalkable((*numbers)[i], (*numbers)[i + 1], false);
    }
    for (int x = 0; x < 40; ++x) {
      for (int y = 0; y < 20; ++y) {
        const auto expected = oracle.FindPath(39, 0, x, y);
        const auto actual = fast.FindPath(39, 0, x, y);
        ASSERT_EQ(expected.has_value(), actual.has_value())
            << "café " << cafe << " to (" << x << "," << y << ")";
        if (!expected) continue;
        std::vector<std::pair<int, int>> actualCells;
        for (const PathNode* n : *actual) actualCells.emplace_back(n->x, n->y);
        ASSERT_EQ(*expected, actualCells) << "café " << cafe << " to (" << x << "," << y << ")";
      }
    }
  }
  std::mt19937 random(20240611);
  std::bernoulli_distribution wall(0.3);
  PathFinding fast(256, 256, 1, {0, 0, 0});
  literal::PathSearch oracle(256, 256, 1, {0, 0, 0});
  for (int x = 0; x < 256; ++x) {
    for (int y = 0; y < 256; ++y) {
      const bool blocked = wall(random);
      fast.GetNode(x, y)->isWalkable = !blocked;
      oracle.SetWalkable(x, y, !blocked);
    }
  }
  for (int s = 0; s < 6; ++s) {
    const engine::Vector3 from{std::uniform_real_distribution<float>(0, 256)(random),
                               std::uniform_real_distribution<float>(0, 256)(random), 0};
    const engine::Vector3 to{std::uniform_real_distribution<float>(0, 256)(random),
                             std::uniform_real_distribution<float>(0, 256)(random), 0};
    ASSERT_EQ(oracle.FindPath(from, to), fast.FindPath(from, to)) << "large floor, search " << s;
  }
}

}  // namespace
}  // namespace cafe
