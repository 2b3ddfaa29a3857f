// Long work beside the frames, done a piece at a time. On a desktop the pieces run one after
// another on a worker thread of its own; in a browser, which has no threads, one piece runs after
// each frame (MainLoop.h). The owner asks BetweenFrames() where its pieces go when that changes
// how big a piece should be or whether a piece may wait.
#pragma once

#include <functional>
#include <thread>

namespace engine {

class BackgroundWork {
 public:
  BackgroundWork() = default;
  BackgroundWork(const BackgroundWork&) = delete;
  BackgroundWork& operator=(const BackgroundWork&) = delete;
  ~BackgroundWork();  // Stop()

  // Do the pieces run after the frames (a browser) rather than on a thread of their own?
  static bool BetweenFrames();

  // Runs `piece` again and again until it returns false. Once only.
  void Start(std::function<bool()> piece);
  // Waits for the piece under way and runs no more: the owner has told its pieces to end first.
  void Stop();

 private:
  int betweenFrames = 0;  // the browser's stand-in for the thread (an id), or 0
  std::thread worker;
};

}  // namespace engine
