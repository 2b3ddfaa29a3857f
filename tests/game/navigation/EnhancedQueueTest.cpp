// The indexed queue: first in, first out, with reads, writes and removals by position; a
// position outside the queue (or a Dequeue of an empty one) fails and changes nothing.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "game/navigation/EnhancedQueue.h"

namespace cafe {
namespace {

TEST(EnhancedQueue, RemoveByPositionShiftsTheRestForward) {
  EnhancedQueue<std::string> queue;
  EXPECT_EQ(queue.Count(), 0);
  queue.Enqueue("a");
  queue.Enqueue("b");
  queue.Enqueue("c");
  EXPECT_EQ(queue.Remove(1), "b");
  EXPECT_EQ(queue.ToList(), (std::vector<std::string>{"a", "c"}));
  EXPECT_EQ(queue.Count(), 2);
  EXPECT_EQ(queue.Dequeue(), "a");
  EXPECT_EQ(*queue.At(0), "c");
  EXPECT_EQ(queue.Count(), 1);
}

TEST(EnhancedQueue, WriteByPositionKeepsTheCount) {
  EnhancedQueue<std::pair<int, float>> orders;  // (dish id, cooking time), as the kitchen keeps them
  orders.Enqueue({3, 2.5f});
  EXPECT_TRUE(orders.Set(0, {5, 4.f}));
  EXPECT_EQ(orders.Count(), 1);
  EXPECT_EQ(*orders.At(0), std::make_pair(5, 4.f));
}

TEST(EnhancedQueue, ListIsALiveView) {
  EnhancedQueue<int> queue;
  const std::vector<int>& view = queue.ToList();
  queue.Enqueue(7);
  queue.Enqueue(8);
  EXPECT_EQ(view, (std::vector<int>{7, 8}));
}

TEST(EnhancedQueue, FailuresLeaveTheQueueUnchanged) {
  EnhancedQueue<int> queue;
  EXPECT_FALSE(queue.Dequeue());
  EXPECT_EQ(queue.Count(), 0);
  queue.Enqueue(1);
  queue.Enqueue(2);
  for (int bad : {-1, 2, 100}) {
    EXPECT_FALSE(queue.Remove(bad)) << bad;
    EXPECT_EQ(queue.At(bad), nullptr) << bad;
    EXPECT_FALSE(queue.Set(bad, 9)) << bad;
    EXPECT_EQ(queue.Count(), 2);
    EXPECT_EQ(queue.ToList(), (std::vector<int>{1, 2}));
  }
  EXPECT_EQ(queue.Dequeue(), 1);
  EXPECT_EQ(queue.Dequeue(), 2);
  EXPECT_FALSE(queue.Dequeue());
  EXPECT_EQ(queue.Count(), 0);
}

}  // namespace
}  // namespace cafe
