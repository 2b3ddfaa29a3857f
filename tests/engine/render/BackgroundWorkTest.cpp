// Background work on the desktop: every piece runs, on a thread of its own, until one says it is
// done; stopping waits for the piece under way and is safe without a start.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "engine/render/BackgroundWork.h"
#include "engine/render/MainLoop.h"

namespace engine {
namespace {

TEST(BackgroundWorkTest, PiecesRunOnTheirOwnThreadUntilOneIsDone) {
  ASSERT_FALSE(BackgroundWork::BetweenFrames());
  std::atomic<int> pieces{0};
  std::thread::id ranOn;
  BackgroundWork work;
  work.Start([&] {
    ranOn = std::this_thread::get_id();
    return ++pieces < 5;
  });
  work.Stop();  // waits for the last piece
  EXPECT_EQ(pieces, 5);
  EXPECT_NE(ranOn, std::this_thread::get_id());
  EXPECT_FALSE(HasBetweenFramesWork());  // nothing left for the frames
}

TEST(BackgroundWorkTest, StoppingWorkNeverStartedDoesNothing) {
  BackgroundWork work;
  work.Stop();
  work.Stop();
}

}  // namespace
}  // namespace engine
