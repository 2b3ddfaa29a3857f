/*
 * Repeats a piece of work until it returns false, on a worker thread or, under Emscripten, as a
 * callback between frames.
 */
#include "engine/render/BackgroundWork.h"

#include <utility>

#include "engine/render/MainLoop.h"

namespace engine {

BackgroundWork::~BackgroundWork() {
  Stop();
}

bool BackgroundWork::BetweenFrames() {
#ifdef __EMSCRIPTEN__
  return true;
#else
  return false;
#endif
}

void BackgroundWork::Start(std::function<bool()> piece) {
#ifdef __EMSCRIPTEN__
  betweenFrames = AddBetweenFramesWork([this, piece = std::move(piece)] {
    if (piece()) return true;
    // Cleared so that a later Stop does not remove work that has already ended.
    betweenFrames = 0;
    return false;
  });
#else
  worker = std::thread([piece = std::move(piece)] {
    while (piece()) {
    }
  });
#endif
}

void BackgroundWork::Stop() {
  // Returns only after a piece has returned false.
  if (worker.joinable()) worker.join();
  if (betweenFrames) RemoveBetweenFramesWork(betweenFrames);
  betweenFrames = 0;
}

}  // namespace engine
