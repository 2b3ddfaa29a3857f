// The path finder's keyed heap against the node heap it stands in for: fed the same additions,
// falls of rank and removals, with many equal keys, both must hand items out in the same order,
// since the order among equal costs decides which of several equally short routes is taken.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "game/navigation/Heap.h"

namespace cafe {
namespace {

// An item of the node heap ranked by the same packed key (lower ranks higher).
struct Keyed {
  uint64_t key = 0;
  int32_t heapIndex = 0;
  int32_t id = 0;
  int32_t HeapIndex() const { return heapIndex; }
  void SetHeapIndex(int32_t i) { heapIndex = i; }
  int CompareTo(const Keyed& o) const { return key < o.key ? 1 : (key > o.key ? -1 : 0); }
};

TEST(KeyedHeap, KeyOrdersByFCostThenHCost) {
  struct Case {
    int32_t f1, h1, f2, h2;
    bool firstRanksHigher;
  } cases[] = {
      {30, 20, 30, 10, false},  // equal fCost: the lower hCost ranks higher
      {24, 24, 30, 10, true},   // fCost decides before hCost
      {30, 10, 30, 10, false},  // equal: neither ranks higher
      {0, 0, 1, 0, true},         {1 << 20, 0, (1 << 20) + 1, 0, true},  // large costs keep their order
      {5, (1 << 30), 6, 0, true},  // a large hCost never spills into fCost
  };
  for (const Case& c : cases) {
    EXPECT_EQ(KeyedHeap::Key(c.f1, c.h1) < KeyedHeap::Key(c.f2, c.h2), c.firstRanksHigher)
        << c.f1 << "/" << c.h1 << " against " << c.f2 << "/" << c.h2;
  }
}

TEST(KeyedHeap, HandsOutInTheNodeHeapsOrderUnderRandomUse) {
  for (unsigned seed = 1; seed <= 200; ++seed) {
    std::mt19937 random(seed);
    const int32_t capacity = std::uniform_int_distribution<int32_t>(1, 300)(random);
    // Few distinct keys, so ties are everywhere.
    const uint64_t keyRange = std::uniform_int_distribution<uint64_t>(1, 12)(random);
    std::uniform_int_distribution<uint64_t> anyKey(0, keyRange);
    std::vector<Keyed> items(capacity);
    std::vector<bool> in(capacity, false);
    Heap<Keyed> reference(capacity);
    KeyedHeap keyed(capacity);
    for (int32_t i = 0; i < capacity; ++i) items[i].id = i;

    for (int step = 0; step < 4 * capacity; ++step) {
      const int action = std::uniform_int_distribution<int>(0, 2)(random);
      const int32_t id = std::uniform_int_distribution<int32_t>(0, capacity - 1)(random);
      if (action == 0 && !in[id]) {
        items[id].key = anyKey(random) + keyRange;  // room below for falls
        reference.Add(&items[id]);
        keyed.Add(id, items[id].key);
        in[id] = true;
      } else if (action == 1 && in[id] && items[id].key > 0) {
        items[id].key -= std::uniform_int_distribution<uint64_t>(0, items[id].key)(random);
        reference.UpdateItem(&items[id]);
        keyed.Lower(id, items[id].key);
      } else if (action == 2 && reference.Count() > 0) {
        const int32_t expected = reference.RemoveFirst()->id;
        ASSERT_EQ(keyed.RemoveFirst(), expected) << "seed " << seed << ", step " << step;
        in[expected] = false;
      }
      ASSERT_EQ(keyed.Count(), reference.Count());
    }
    while (reference.Count() > 0)
      ASSERT_EQ(keyed.RemoveFirst(), reference.RemoveFirst()->id) << "seed " << seed;
    // Emptied, it serves again from the start.
    keyed.Clear();
    keyed.Add(0, 7);
    EXPECT_EQ(keyed.RemoveFirst(), 0);
  }
}

}  // namespace
}  // namespace cafe
