/*
 * Times frames and scene changes on a steady clock. FrameStarting notes how many scenes have been
 * loaded, and FrameDone compares that number with those already reported to tell a new scene's
 * first frame; Summary boils the stored frame lengths down to one line.
 */
#include "app/FrameTiming.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>

#include "engine/core/SceneManager.h"
#include "game/saves/SceneManagement.h"

namespace cafe::app {
namespace {

std::optional<TimingClock::time_point>& Marked() {
  static std::optional<TimingClock::time_point> marked;
  return marked;
}

double Ms(TimingClock::duration length) {
  return std::chrono::duration<double, std::milli>(length).count();
}

}  // namespace

void MarkProcessStart() {
  if (!Marked()) Marked() = TimingClock::now();
}

TimingClock::time_point ProcessStart() {
  MarkProcessStart();
  return *Marked();
}

void FrameTiming::FrameStarting() {
  scenesAtStart_ = engine::SceneManager::ScenesLoaded();
}

void FrameTiming::FrameDone(TimingClock::duration length) {
  frameMs_.push_back(Ms(length));
  // The count from before the frame is used because a scene loaded while the frame ran is first
  // shown by the next one.
  const long long replaced = scenesAtStart_;
  if (replaced != scenesSeen_) {
    scenesSeen_ = replaced;
    // The first scene was asked for by the start itself; later ones by a tap in an earlier frame.
    asked_ = replaced == 1 ? ProcessStart() : engine::SceneManager::ActiveSceneAskedAt();
    std::fprintf(stderr, "timing: scene %d first frame after %.1f ms\n", engine::SceneManager::ActiveSceneIndex(),
                 Ms(TimingClock::now() - asked_));
  }
  // Asked again each frame until it holds, then not until the next scene; asked_ was set at this
  // scene's first frame, so both lines measure from the same moment.
  if (scenesTakingTaps_ != replaced && SceneManagement::TakesTaps()) {
    scenesTakingTaps_ = replaced;
    std::fprintf(stderr, "timing: scene %d takes taps after %.1f ms\n", engine::SceneManager::ActiveSceneIndex(),
                 Ms(TimingClock::now() - asked_));
  }
}

std::string FrameTiming::Summary() const {
  std::vector<double> sorted = frameMs_;
  std::sort(sorted.begin(), sorted.end());
  const double peak = sorted.empty() ? 0 : sorted.back();
  // The 99th percentile by the nearest rank.
  const size_t rank = sorted.empty() ? 0 : static_cast<size_t>(std::ceil(0.99 * static_cast<double>(sorted.size()))) - 1;
  const double p99 = sorted.empty() ? 0 : sorted[rank];
  char line[128];
  std::snprintf(line, sizeof line, "timing: peak frame %.1f ms, p99 %.1f ms over %zu frames", peak, p99,
                sorted.size());
  return line;
}

}  // namespace cafe::app
