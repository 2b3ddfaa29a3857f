#include "engine/render/MainLoop.h"

#include <map>
#include <utility>
#include <vector>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace engine {
namespace {

int nextWork = 1;
std::map<int, std::function<bool()>>& Work() {
  static std::map<int, std::function<bool()>> work;
  return work;
}

#ifdef __EMSCRIPTEN__
// The loop's state, kept for the browser's calls: RunMainLoop's own frame is gone by then.
struct BrowserLoop {
  std::function<bool()> frame;
  std::function<void()> finish;
};

void BrowserFrame(void* state) {
  auto* loop = static_cast<BrowserLoop*>(state);
  if (!loop->frame()) {
    emscripten_cancel_main_loop();
    loop->finish();
    delete loop;
    // The page says so, rather than leave the last frame standing as if the game still ran.
    EM_ASM({
      if (Module.onMainLoopEnded) Module.onMainLoopEnded();
    });
    return;
  }
  RunBetweenFramesWork();
}
#endif

}  // namespace

void RunMainLoop(const std::function<bool()>& frame, const std::function<void()>& finish, FramePace pace) {
#ifdef __EMSCRIPTEN__
  auto* loop = new BrowserLoop{frame, finish};
  // NOTE: the last argument makes this call unwind to the browser without returning, and leaves
  // the caller's stack in place, so what `frame` refers to stays valid for every later frame.
  emscripten_set_main_loop_arg(&BrowserFrame, loop, pace == FramePace::STEADY_60HZ ? 60 : 0, 1);
#else
  (void)pace;
  while (frame()) RunBetweenFramesWork();
  finish();
#endif
}

int AddBetweenFramesWork(std::function<bool()> work) {
  const int id = nextWork++;
  Work()[id] = std::move(work);
  return id;
}

void RemoveBetweenFramesWork(int id) {
  Work().erase(id);
}

bool HasBetweenFramesWork() {
  return !Work().empty();
}

void RunBetweenFramesWork() {
  // A piece may add or remove work; run the ids present now, each once.
  std::vector<int> ids;
  for (const auto& [id, work] : Work()) ids.push_back(id);
  for (int id : ids) {
    auto found = Work().find(id);
    if (found == Work().end()) continue;
    std::function<bool()> work = found->second;  // a copy: the piece may remove itself
    if (!work()) RemoveBetweenFramesWork(id);
  }
}

}  // namespace engine
