// The desktop's main loop and the work between frames that stands in for worker threads in a
// browser: frames run until one says stop, the finish runs once after the last, and each piece of
// between-frames work runs after every frame until it says it is done.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/MainLoop.h"

namespace engine {
namespace {

class MainLoopTest : public ::testing::Test {
 protected:
  void TearDown() override {
    for (int id : ids) RemoveBetweenFramesWork(id);
  }
  std::vector<int> ids;
};

TEST_F(MainLoopTest, FramesRunUntilOneSaysStopThenFinishRunsOnce) {
  std::vector<std::string> calls;
  int frames = 0;
  RunMainLoop(
      [&] {
        calls.push_back("frame");
        return ++frames < 3;
      },
      [&] { calls.push_back("finish"); });
  EXPECT_EQ(calls, (std::vector<std::string>{"frame", "frame", "frame", "finish"}));
}

TEST_F(MainLoopTest, WorkRunsAfterEachFrameUntilItIsDone) {
  std::vector<std::string> calls;
  int frames = 0, pieces = 0;
  ids.push_back(AddBetweenFramesWork([&] {
    calls.push_back("piece");
    return ++pieces < 2;
  }));
  RunMainLoop(
      [&] {
        calls.push_back("frame");
        return ++frames < 4;
      },
      [&] { calls.push_back("finish"); });
  // The last frame said stop, so no work follows it; the work said done after its second piece.
  EXPECT_EQ(calls, (std::vector<std::string>{"frame", "piece", "frame", "piece", "frame", "frame", "finish"}));
  EXPECT_FALSE(HasBetweenFramesWork());
}

TEST_F(MainLoopTest, WorkMayRemoveOtherWorkAndAddMoreForTheNextRound) {
  std::vector<std::string> calls;
  int second = 0;
  ids.push_back(AddBetweenFramesWork([&] {
    calls.push_back("first");
    RemoveBetweenFramesWork(second);  // already listed for this round: it must not run
    ids.push_back(AddBetweenFramesWork([&] {
      calls.push_back("added");
      return false;
    }));
    return false;
  }));
  second = AddBetweenFramesWork([&] {
    calls.push_back("second");
    return true;
  });
  ids.push_back(second);
  RunBetweenFramesWork();
  EXPECT_EQ(calls, (std::vector<std::string>{"first"}));  // what is added waits for the next round
  RunBetweenFramesWork();
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "added"}));
  RunBetweenFramesWork();
  EXPECT_EQ(calls.size(), 2u);  // all done
  EXPECT_FALSE(HasBetweenFramesWork());
}

}  // namespace
}  // namespace engine
